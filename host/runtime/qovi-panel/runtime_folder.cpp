/*
 * Gives Qt a runtime folder only when XDG_RUNTIME_DIR is unset or empty. It makes a QTemporaryDir
 * under the temp path, exports it through the variable, and unsets the variable again on
 * destruction, when the folder is removed.
 */
#include "runtime_folder.h"

#include <QDir>
#include <QFile>

namespace qovi_panel {

namespace {
const char kVariable[] = "XDG_RUNTIME_DIR";
} // namespace

RuntimeFolder::RuntimeFolder()
{
    // When the variable is already set, m_folder stays null and path() answers empty.
    if (!qEnvironmentVariableIsEmpty(kVariable))
        return;
    auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/qovi-panel-runtime-XXXXXX");
    // QTemporaryDir makes it 0700; say so, since Qt refuses any other mode.
    if (!folder->isValid() ||
        !QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return;
    // The variable is set only after the permissions succeed. On failure the folder is dropped and
    // the variable stays unset.
    qputenv(kVariable, QFile::encodeName(folder->path()));
    m_folder = std::move(folder);
}

RuntimeFolder::~RuntimeFolder()
{
    // The variable is unset only when this object set it.
    if (m_folder)
        qunsetenv(kVariable);
}

QString RuntimeFolder::path() const
{
    return m_folder ? m_folder->path() : QString();
}

} // namespace qovi_panel
