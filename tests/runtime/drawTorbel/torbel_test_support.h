#pragma once
// Shared pieces of the file-browser tests: a fresh stand-in host and fresh
// storage roots for every test, objects made from a stream, painting as the
// host paints, script calls and touch sequences.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDirIterator>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "panel_storage.h"
#include "qovihost_standin.h"
#include "script_args.h"
#include "object/torbel.h"
#include "torbel_storage.h"
#include "torbel_stream_layout.h"

namespace torbel_test {

using qovi::standin::ScriptArgs;
using torbel_stream::TorbelFields;

using torbel_storage::emptyFolder;
using torbel_storage::kUsb;
using torbel_storage::kUser;
using torbel_storage::resetStorage;
using torbel_storage::storageFolders;

// The folder beside the roots where the tests plant what no method may reach.
inline const QString kOutside = torbel_storage::outsideFolders()[0];

// A file with the given bytes and, when given, a modification time in whole seconds.
inline void writeFile(const QString &path, const QByteArray &bytes, qint64 secondsSinceEpoch = 0)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
    file.flush();
    if (secondsSinceEpoch)
        ASSERT_TRUE(
            file.setFileTime(QDateTime::fromSecsSinceEpoch(secondsSinceEpoch), QFileDevice::FileModificationTime));
    file.close();
}

inline void makeFolder(const QString &path)
{
    ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
}

inline void makeLink(const QString &target, const QString &link)
{
    ASSERT_TRUE(QFile::link(target, link)) << link.toStdString();
}

// Every entry below the folder with its content, links as their targets, nothing followed.
using TreeState = std::map<std::string, std::string>;

inline TreeState treeState(const QString &folder)
{
    TreeState state;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QFile file(path);
        std::string &value = state[path.toStdString()];
        if (info.isSymLink())
            value = "link to " + info.symLinkTarget().toStdString();
        else if (info.isDir())
            value = "<dir>";
        else
            value = file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<unreadable>";
    }
    return state;
}

inline std::vector<uint8_t> streamOf(const TorbelFields &fields)
{
    torbel_stream::TorbelStreamWriter writer;
    return writer.stream(fields);
}

// An object as the host makes it: new instance, stream, region, script host.
inline std::unique_ptr<Torbel> makeTorbel(const TorbelFields &fields, int left, int top, int right, int bottom)
{
    std::unique_ptr<Torbel> object(static_cast<Torbel *>(Torbel::get_static_class().new_instance()));
    Kv::utils::MemoryBuffer buffer(streamOf(fields));
    EXPECT_EQ(object->deserialize(&buffer), 1);
    object->set_region(left, top, right, bottom);
    return object;
}

// Paints like the host: a saved painter on a pre-filled image.
inline QImage paint(Torbel &object, int w, int h, QRgb fill = 0xFF123456)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    QPainter painter(&image);
    painter.save();
    object.Draw(&painter);
    painter.restore();
    return image;
}

inline QRgb rgbAt(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

struct CallResult {
    int ret;
    bool handled;
    bool hasInt;
    int intResult;
    bool hasText;
    std::string text;
};

inline CallResult call(Torbel &object, int method, std::vector<ScriptArgs::Arg> arguments = {})
{
    ScriptArgs args(std::move(arguments));
    ScriptCallRecord record;
    record.method = method;
    record.args = &args;
    const int ret = object.SvrRunFunc(&record);
    return {ret,
            record.handled != 0,
            args.has_int_result(),
            args.int_result(),
            args.has_string_result(),
            args.string_result()};
}

inline int intCall(Torbel &object, int method, std::vector<ScriptArgs::Arg> arguments = {})
{
    const CallResult result = call(object, method, std::move(arguments));
    EXPECT_TRUE(result.hasInt) << "method " << method;
    return result.intResult;
}

inline ScriptArgs::Arg text(const std::string &s)
{
    return ScriptArgs::text(s);
}
inline ScriptArgs::Arg number(double v)
{
    return ScriptArgs::number(v);
}

// The text writes that reached the database, as (variable name, text).
inline std::vector<std::pair<std::string, std::string>> textWrites()
{
    std::vector<std::pair<std::string, std::string>> writes;
    for (const auto &w : qovi::standin::variable_writes())
        writes.emplace_back(w.name, w.value);
    return writes;
}

// The file names of the display list, in order.
inline std::vector<std::string> shownNames(const Torbel &object)
{
    std::vector<std::string> names;
    for (const QFileInfo &entry : object.m_listShow)
        names.push_back(entry.fileName().toStdString());
    return names;
}

// Every test starts with a fresh host and empty storage.
class TorbelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qovi::standin::reset();
        resetStorage();
    }
    void TearDown() override
    {
        qovi::standin::reset();
        resetStorage();
    }
};

} // namespace torbel_test
