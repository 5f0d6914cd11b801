// Host tools: directories, CSV splitting, comparison, tick counter, strategies.
#include "qovi_tools.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <map>
#include <unistd.h>

#include "standin_internal.h"

namespace qovi {
namespace standin {
namespace {

struct Tools {
    int64_t tick = 0;
    CsvSplitter splitter; // empty: the plain split
    std::map<int, std::string> directories;
    std::map<int, std::string> answers; // per code: the text handed out stays valid until it changes
};

Tools &tools()
{
    static Tools t;
    return t;
}

} // namespace

namespace detail {

void reset_tools()
{
    tools() = Tools();
}

std::string current_directory()
{
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return ".";
        buffer.resize(buffer.size() * 2);
    }
    std::string folder = buffer.data();
#ifdef _WIN32
    std::replace(folder.begin(), folder.end(), '\\', '/'); // as the host's paths are written
#endif
    return folder;
}

} // namespace detail

// The host's clock never runs backwards past its start nor wraps round: a
// scenario's huge or negative step saturates at either end.
void set_tick_count(int64_t ms)
{
    tools().tick = std::max<int64_t>(ms, 0);
}

void advance_tick(int64_t ms)
{
    int64_t &tick = tools().tick;
    if (ms > 0)
        tick = ms > std::numeric_limits<int64_t>::max() - tick ? std::numeric_limits<int64_t>::max() : tick + ms;
    else
        tick = ms < -tick ? 0 : tick + ms;
}
void set_directory(int code, const std::string &path)
{
    tools().directories[code] = path;
}
void set_csv_splitter(CsvSplitter splitter)
{
    tools().splitter = std::move(splitter);
}

} // namespace standin
} // namespace qovi

using namespace qovi::standin;

const char *Qovi_GetDirectory(int code)
{
    Tools &t = tools();
    const auto it = t.directories.find(code);
    const std::string now = it != t.directories.end() ? it->second : detail::current_directory();
    std::string &answer = t.answers[code];
    if (answer != now)
        answer = now;
    return answer.c_str();
}

void SplitCsvStr(const std::string &line, std::vector<std::string> &out, char separator)
{
    if (const CsvSplitter &splitter = tools().splitter) {
        splitter(line, out, separator);
        return;
    }
    size_t begin = 0;
    for (;;) {
        const size_t at = line.find(separator, begin);
        if (at == std::string::npos) {
            out.push_back(line.substr(begin));
            return;
        }
        out.push_back(line.substr(begin, at - begin));
        begin = at + 1;
    }
}

int Qovi_IsEqual(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance ? 1 : 0;
}

int64_t Qovi_GetTickCount()
{
    return tools().tick;
}

int Qovi_Stgy_RunUserStgy(int strategy, int arg)
{
    GuiCall call;
    call.function = "Qovi_Stgy_RunUserStgy";
    call.numbers = {strategy, arg};
    detail::record(call);
    return 0;
}
