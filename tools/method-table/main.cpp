// method-table: the script-method tables of the README, made from the
// runtime plug-ins' own dispatch.
//   method-table                 prints the tables (Markdown)
//   method-table --check FILE    exit 1 when FILE's tables differ from them
//   method-table --write FILE    puts them into FILE between the markers
// Each method is run once on a fresh object with arguments that record how
// they are read (probe_args.h); names come from the shared method lists that
// the design-time tables are tested against, and a list whose arguments or
// results differ from what the dispatch reads stops the tool.
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "object/folvane.h"
#include "folvane_method_signatures.h"
#include "object/folvane_methods.h"
#include "panel_storage.h"
#include "probe_args.h"
#include "object/torbel.h"
#include "torbel_method_signatures.h"
#include "methods/torbel_methods.h"

namespace method_table {
namespace {

const char begin_marker[] = "<!-- method-table: begin (written by method-table --write; do not edit) -->\n";
const char end_marker[] = "<!-- method-table: end -->\n";

struct Signature {
    std::string name;
    std::vector<Kind> arguments;
    Kind result;
};

// The type codes of the shared lists: 3 integer, 5 double, 8 string,
// 24 void, 0x108 variable reference, 0x10E number array.
Kind kind_of_code(int code)
{
    switch (code) {
    case 3: return Kind::integer;
    case 5: return Kind::real;
    case 8: return Kind::text;
    case 0x108: return Kind::variable;
    case 0x10E: return Kind::number_list;
    default: return Kind::none;
    }
}

template <class List>
std::vector<Signature> signatures(const List &list)
{
    std::vector<Signature> out;
    for (const auto &row : list) {
        Signature s{row.name, {}, kind_of_code(row.returns)};
        for (int code : row.params)
            s.arguments.push_back(kind_of_code(code));
        out.push_back(s);
    }
    return out;
}

struct Component {
    const char *title;
    int count; // the numbers the runtime dispatches on: 0 to count - 1
    std::function<void(int, ProbeArgs &)> call;
    std::vector<Signature> names;
};

template <class Object>
void call_fresh(int method, ProbeArgs &args)
{
    Object object;
    ScriptCallRecord record;
    record.method = method;
    record.args = &args;
    object.SvrRunFunc(&record);
}

std::vector<Component> components()
{
    return {
        {"The free curve (`Folvane`)", XYPictureDomain::kMethodCount, call_fresh<XYPictureDomain::Folvane>,
         signatures(folvane_methods::Signatures())},
        {"The file browser (`Torbel`)", kTorbelMethodCount, call_fresh<Torbel>,
         signatures(torbel_methods::Signatures())},
    };
}

std::string kinds_text(const std::vector<Kind> &kinds)
{
    std::string text;
    for (Kind kind : kinds)
        text += (text.empty() ? "" : ", ") + std::string(kind_name(kind));
    return text.empty() ? "none" : text;
}

// The table of one component; throws when the dispatch and the list disagree.
std::string table(const Component &c)
{
    if (static_cast<int>(c.names.size()) != c.count)
        throw std::runtime_error(std::string(c.title) + ": the dispatch serves " + std::to_string(c.count) +
                                 " methods, the shared list names " + std::to_string(c.names.size()));
    std::string text = c.title + std::string(", methods 0 to ") + std::to_string(c.count - 1) +
                       ":\n\n| no. | method | arguments | result |\n|---:|---|---|---|\n";
    for (int n = 0; n < c.count; ++n) {
        const Signature &listed = c.names[static_cast<size_t>(n)];
        ProbeArgs args;
        c.call(n, args);
        bool arguments_ok = true, result_ok = true;
        const std::vector<Kind> read = args.arguments(arguments_ok);
        const Kind result = args.result(result_ok);
        if (!arguments_ok || !result_ok || read != listed.arguments || result != listed.result)
            throw std::runtime_error(std::string(c.title) + " method " + std::to_string(n) + " (" + listed.name +
                                     "): the dispatch reads " + kinds_text(read) + " and sets " + kind_name(result) +
                                     (arguments_ok && result_ok ? "" : " (inconsistently)") +
                                     ", the shared list says " + kinds_text(listed.arguments) + " and " +
                                     kind_name(listed.result));
        text += "| " + std::to_string(n) + " | `" + listed.name + "` | " + kinds_text(read) + " | " +
                kind_name(result) + " |\n";
    }
    return text;
}

std::string tables()
{
    std::string text = begin_marker;
    bool first = true;
    for (const Component &c : components()) {
        text += (first ? "" : "\n") + table(c);
        first = false;
    }
    return text + end_marker;
}

// The file's text with its marked block replaced by `block`; throws when the
// markers are missing or out of order.
std::string replaced(const std::string &file, const std::string &block)
{
    const size_t begin = file.find(begin_marker);
    const size_t end = file.find(end_marker);
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        throw std::runtime_error("the file has no method-table markers");
    return file.substr(0, begin) + block + file.substr(end + sizeof end_marker - 1);
}

// Reads, compares and writes through one open file.
int check_or_write(const QString &path, bool write, const std::string &block)
{
    QFile file(path);
    if (!file.open(write ? QIODevice::ReadWrite : QIODevice::ReadOnly)) {
        std::cerr << "method-table: " << path.toStdString() << ": " << file.errorString().toStdString() << "\n";
        return 1;
    }
    const std::string text = file.readAll().toStdString();
    const std::string wanted = replaced(text, block);
    if (wanted == text)
        return 0;
    if (!write) {
        std::cerr << "method-table: the method tables of " << path.toStdString()
                  << " differ from the plug-ins' dispatch; run method-table --write " << path.toStdString() << "\n";
        return 1;
    }
    const QByteArray bytes = QByteArray::fromStdString(wanted);
    if (!file.seek(0) || file.write(bytes) != bytes.size() || !file.resize(bytes.size())) {
        std::cerr << "method-table: cannot write " << path.toStdString() << ": " << file.errorString().toStdString()
                  << "\n";
        return 1;
    }
    return 0;
}

} // namespace
} // namespace method_table

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!(argc == 1 || (argc == 3 && (mode == "--check" || mode == "--write")))) {
        std::cerr << "usage: method-table [--check FILE | --write FILE]\n";
        return 2;
    }
    // The file browser's methods run in a storage of their own, so that no
    // real file is ever touched; it must be entered before Qt starts a thread.
    std::string error;
    if (!qovi::standin::enter_private_storage(error)) {
        std::cerr << "method-table: no private storage: " << error << "\n";
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        const std::string block = method_table::tables();
        if (argc == 1) {
            std::fwrite(block.data(), 1, block.size(), stdout);
            return 0;
        }
        return method_table::check_or_write(QString::fromLocal8Bit(argv[2]), mode == "--write", block);
    } catch (const std::exception &e) {
        std::cerr << "method-table: " << e.what() << "\n";
        return 1;
    }
}
