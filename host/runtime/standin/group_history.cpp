// Stored history of group objects behind DataSave_*.
#include "datasave.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "standin_internal.h"

namespace qovi {
namespace standin {
namespace {

// One stored sample: its time and one variant per group member, in member order, already converted
// to each member's type.
struct Record {
    time_t time;
    std::vector<__tagQOVI_VARIANT> values; // one per member
};

// records stay sorted by time because add_history_record inserts with upper_bound, and records
// with equal times keep the order they were added in.
struct Group {
    std::vector<HistoryMember> members;
    std::vector<Record> records; // in time order
};

// What an open handle points at: the selected values, record by record.
struct Cursor {
    // values holds records() * width entries, row after row; an opened cursor never has width zero
    // because open_cursor refuses an empty column list.
    size_t width = 0; // values per record
    std::vector<__tagQOVI_VARIANT> values;
    int records() const { return width ? static_cast<int>(values.size() / width) : 0; }
};

// Cursors are keyed by the address of their Cursor, which is also the handle given to the caller,
// and the map owns them until close.
struct History {
    std::map<std::string, Group> groups;
    std::map<const void *, std::unique_ptr<Cursor>> cursors;
    // Records per callback in deliver; set_history_batch_size keeps it at 1 or more.
    int batch_size = 64;
    std::map<HistoryOp, int> failures;
    // When set, DataSave_GetCount answers this instead of the cursor's real record count.
    std::optional<int> forced_count;
};

History &history()
{
    static History h;
    return h;
}

// The integer types truncate toward zero, e.g. -2.7 becomes -2 for INT16; any type other than
// INT16, INT32 and FLOAT is stored as f64.
__tagQOVI_VARIANT make_variant(uint16_t type, double v)
{
    __tagQOVI_VARIANT out{};
    out.type = type;
    switch (type) {
    case QOVI_VT_INT16: out.value.i16 = static_cast<int16_t>(std::trunc(v)); break;
    case QOVI_VT_INT32: out.value.i32 = static_cast<int32_t>(std::trunc(v)); break;
    case QOVI_VT_FLOAT: out.value.f32 = static_cast<float>(v); break;
    default: out.value.f64 = v; break;
    }
    return out;
}

void check_fits(uint16_t type, double v)
{
    // NaN and infinities pass for FLOAT and for the fallback double type but fail for the integer
    // types; the limits are inclusive, so 32767.0 fits INT16 while 32767.5 is rejected.
    const bool fits = type == QOVI_VT_INT16   ? std::isfinite(v) && v >= -32768.0 && v <= 32767.0
                      : type == QOVI_VT_INT32 ? std::isfinite(v) && v >= -2147483648.0 && v <= 2147483647.0
                      : type == QOVI_VT_FLOAT ? !std::isfinite(v) || std::fabs(v) <= std::numeric_limits<float>::max()
                                              : true;
    if (!fits)
        throw std::invalid_argument("history value out of range for its member type");
}

int injected(HistoryOp op)
{
    const auto it = history().failures.find(op);
    return it == history().failures.end() ? history_ok : it->second;
}

Cursor *find_cursor(const void *handle)
{
    const auto it = history().cursors.find(handle);
    return it == history().cursors.end() ? nullptr : it->second.get();
}

// Column of each requested name in the group's records; empty when a name is unknown.
std::vector<size_t> member_columns(const Group &group, const std::vector<std::string> &names)
{
    // Duplicate names give duplicate columns; a single unknown name makes the whole result empty,
    // which open_cursor reports as an unknown member.
    std::vector<size_t> columns;
    for (const std::string &name : names) {
        const auto it = std::find_if(group.members.begin(), group.members.end(),
                                     [&name](const HistoryMember &m) { return m.name == name; });
        if (it == group.members.end())
            return {};
        columns.push_back(static_cast<size_t>(it - group.members.begin()));
    }
    return columns;
}

std::unique_ptr<Cursor> select(const Group &group, const std::vector<size_t> &columns, time_t start, time_t end)
{
    auto cursor = std::make_unique<Cursor>();
    cursor->width = columns.size();
    for (const Record &record : group.records) {
        // Both start and end are inclusive, and an end of -1 means no upper limit; as the records
        // are time-sorted, the selected rows come out in time order.
        if (record.time < start || (end != -1 && record.time > end))
            continue;
        for (size_t column : columns)
            cursor->values.push_back(record.values[column]);
    }
    return cursor;
}

int open_cursor(void **handle, const char *group_name, const std::vector<std::string> &names, time_t start, time_t end)
{
    if (int code = injected(HistoryOp::open))
        return code;
    // A null group name is treated as an unknown group.
    const auto group = group_name ? history().groups.find(group_name) : history().groups.end();
    if (group == history().groups.end())
        return history_unknown_group;
    const std::vector<size_t> columns = member_columns(group->second, names);
    if (columns.empty())
        return history_unknown_member;
    std::unique_ptr<Cursor> cursor = select(group->second, columns, start, end);
    *handle = cursor.get();
    history().cursors[cursor.get()] = std::move(cursor);
    return history_ok;
}

// Each batch is a copy, looked up afresh: the callback may scribble on its
// values or close the handle without harming the stored records.
int deliver(const void *handle, int first, int count, DataSave_ReadCallback callback, void *user)
{
    const int batch = history().batch_size;
    // Example: count 150 with batch 64 calls back three times, with 64, 64 and 22 records, each
    // call getting records * width values.
    for (int done = 0; done < count; done += batch) {
        const Cursor *cursor = find_cursor(handle);
        if (!cursor)
            return history_unknown_handle;
        const int records = std::min(batch, count - done);
        // read_cursor has checked first + count against records(), so the slice stays inside
        // values.
        const auto begin = cursor->values.begin() + static_cast<std::ptrdiff_t>((first + done) * cursor->width);
        std::vector<__tagQOVI_VARIANT> values(begin, begin + static_cast<std::ptrdiff_t>(records * cursor->width));
        // Any nonzero callback result stops delivery before the remaining batches.
        if (callback(values.data(), static_cast<int>(values.size()), user) != 0)
            return history_callback_stop;
    }
    return history_ok;
}

int read_cursor(void *handle, int first, int count, DataSave_ReadCallback callback, void *user)
{
    if (int code = injected(HistoryOp::read))
        return code;
    Cursor *cursor = find_cursor(handle);
    if (!cursor)
        return history_unknown_handle;
    // An injected failure and the handle lookup come before the argument checks, so an unknown
    // handle is reported even when the callback is null.
    if (!callback || first < 0 || count < 0)
        return history_bad_argument;
    // Widened to int64_t so first + count cannot overflow int; count 0 with first equal to
    // records() passes and delivers nothing.
    if (static_cast<int64_t>(first) + count > cursor->records())
        return history_bad_range;
    return deliver(handle, first, count, callback, user);
}

int close_cursor(void **handle)
{
    if (!handle)
        return history_bad_argument;
    // A null handle pointer is rejected before any injected close failure applies, and an injected
    // failure leaves the cursor open.
    if (int code = injected(HistoryOp::close))
        return code;
    if (!find_cursor(*handle))
        return history_unknown_handle;
    history().cursors.erase(*handle);
    *handle = nullptr;
    return history_ok;
}

} // namespace

namespace detail {
void reset_history()
{
    history() = History();
}
} // namespace detail

void define_group(const std::string &group, const std::vector<HistoryMember> &members)
{
    if (group.empty() || members.empty())
        throw std::invalid_argument("a history group needs a name and members");
    // Redefining a group replaces its members and drops its stored records.
    history().groups[group] = Group{members, {}};
}

void add_history_record(const std::string &group, time_t time, const std::vector<double> &values)
{
    const auto it = history().groups.find(group);
    if (it == history().groups.end())
        throw std::invalid_argument("no history group '" + group + "'");
    Group &g = it->second;
    if (values.size() != g.members.size())
        throw std::invalid_argument("a history record needs one value per member");
    Record record{time, {}};
    // Every value is checked before the record is inserted, so a throw leaves the group unchanged.
    for (size_t i = 0; i < values.size(); ++i) {
        check_fits(g.members[i].type, values[i]);
        record.values.push_back(make_variant(g.members[i].type, values[i]));
    }
    // upper_bound puts the new record after existing ones with the same time, e.g. with times 5,
    // 7, 7 a new 7 becomes the fourth.
    const auto at = std::upper_bound(g.records.begin(), g.records.end(), time,
                                     [](time_t t, const Record &r) { return t < r.time; });
    g.records.insert(at, std::move(record));
}

void set_history_batch_size(int records)
{
    // Values below 1 become 1, so deliver always advances.
    history().batch_size = std::max(1, records);
}

void inject_history_failure(HistoryOp op, int code)
{
    if (code == 0)
        history().failures.erase(op);
    else
        history().failures[op] = code;
}

void inject_history_count(int count)
{
    history().forced_count = count;
}
void clear_history_count()
{
    history().forced_count.reset();
}
int open_history_cursors()
{
    // Counts the handles opened and not yet closed.
    return static_cast<int>(history().cursors.size());
}

} // namespace standin
} // namespace qovi

using namespace qovi::standin;

int DataSave_Open(void **handle, const char *group, const char *const *names, int count, time_t start, time_t end,
                  int flags)
{
    std::vector<std::string> name_list;
    // The names are read only when the arguments pass; a null name becomes empty text, which
    // matches only a member whose name is empty.
    const bool args_ok = handle && names && count > 0;
    for (int i = 0; args_ok && i < count; ++i)
        name_list.emplace_back(names[i] ? names[i] : "");
    const int result = args_ok ? open_cursor(handle, group, name_list, start, end) : history_bad_argument;
    // Every open attempt is recorded with its group, names, range, flags and result, rejected ones
    // included.
    detail::record(HistoryOpenCall{group ? group : "", name_list, start, end, flags, result});
    return result;
}

// No injected failure applies here, and a forced count is answered even when it exceeds the
// records a read would accept.
int DataSave_GetCount(void *handle)
{
    const Cursor *cursor = find_cursor(handle);
    if (!cursor)
        return history_unknown_handle;
    return history().forced_count ? *history().forced_count : cursor->records();
}

int DataSave_Read(void *handle, int first, int count, DataSave_ReadCallback callback, void *user)
{
    const int result = read_cursor(handle, first, count, callback, user);
    detail::record(HistoryReadCall{first, count, result});
    return result;
}

int DataSave_Close(void **handle)
{
    // Unlike open and read, close is not recorded.
    return close_cursor(handle);
}
