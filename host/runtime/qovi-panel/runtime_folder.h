#pragma once
// Qt wants a runtime folder (XDG_RUNTIME_DIR) and says so on standard error
// when there is none, as outside a login session. Without one the run gets a
// private folder of its own, mode 0700 as Qt requires, removed at the end.
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace qovi_panel {

class RuntimeFolder {
public:
    // Sets XDG_RUNTIME_DIR to a new folder when it is unset or empty.
    RuntimeFolder();
    // Removes the folder and unsets the variable again.
    ~RuntimeFolder();
    RuntimeFolder(const RuntimeFolder &) = delete;
    RuntimeFolder &operator=(const RuntimeFolder &) = delete;

    // The folder made, empty when the environment had one (or none could be
    // made: Qt then warns as before).
    QString path() const;

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

} // namespace qovi_panel
