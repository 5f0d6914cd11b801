// The built-in English/Chinese table and the fixed texts of the older revision.
#include "string_table.h"

#include "framework_revision.h"

#include <memory>

namespace {

// The LANGID for which Lookup returns the Chinese text; every other language, other Chinese ones
// included, gets English.
constexpr LANGID kChinese = 2052;

// Constant-initialised, so it can still be read while statics are destroyed.
bool g_tableDestroyed = false;

// Builds and fills the table on first use inside Instance; its destruction at process end sets
// g_tableDestroyed, so later callers get null instead of a dead object.
struct TableHolder {
    std::unique_ptr<StringTable> table;
    TableHolder() : table(std::make_unique<StringTable>()) { table->Fill(); }
    ~TableHolder() { g_tableDestroyed = true; }
};

struct Entry {
    int id;
    const wchar_t *english;
    const wchar_t *chinese;
};

// In the table's order.
const Entry kBuiltIn[] = {
    {10000, L"Black", L"黑  色"},
    {10001, L"DarkBlue", L"藏青色"},
    {10002, L"Grey", L"灰  色"},
    {10003, L"Blue", L"蓝  色"},
    {10004, L"Crimson", L"深红色"},
    {10005, L"Purple", L"紫  色"},
    {10006, L"Red", L"红  色"},
    {10007, L"Pink", L"艳粉色"},
    {10008, L"Green", L"绿  色"},
    {10009, L"Cyan", L"青  色"},
    {10010, L"LightGreen", L"浅绿色"},
    {10011, L"LightBlue", L"浅蓝色"},
    {10012, L"Olive", L"橄榄色"},
    {10013, L"Slivery", L"银  色"},
    {10014, L"Yellow", L"黄  色"},
    {10015, L"White", L"白  色"},
    {10100, L"OK", L"确定"},
    {10101, L"Cancel", L"取消"},
    {10102, L"Esc", L"取消"},
    {10103, L"   No Fill", L"   没有填充"},
    {10104, L"   No Border", L"   没有边线"},
    {10105, L"Standard", L"标准"},
    {10106, L"Common", L"常用"},
    {10107, L"Gray", L"灰度"},
    {10108, L"   Other", L"   其他颜色"},
    {10109, L"ID", L"序号"},
    {10110, L"BorderColor", L"边线颜色"},
    {10111, L"FillColor", L"填充颜色"},
    {10112, L"FontColor", L"字符颜色"},
    {10113, L"No Error", L"没有错误"},
    {10114, L"Undefined strings", L"未知的字符型对象"},
    {10115, L"Unknown object", L"未知对象"},
    {10116, L"QOVI Designer", L"QOVI组态环境"},
    {10117, L"Check over! No error", L"组态结果检查完毕!\n组态设置正确, 没有错误!"},
    {5006, L"Arial", L"宋体"},
    {5003, L"Configuration error!", L"组态错误"},
};

// Where the older revision's fixed texts differ from the table's Chinese.
const Entry kFixedChineseOverrides[] = {
    {10000, nullptr, L"黑色"},     {10002, nullptr, L"灰色"},           {10003, nullptr, L"蓝色"},
    {10005, nullptr, L"紫色"},     {10006, nullptr, L"红色"},           {10008, nullptr, L"绿色"},
    {10009, nullptr, L"青色"},     {10013, nullptr, L"银色"},           {10014, nullptr, L"黄色"},
    {10015, nullptr, L"白色"},     {10108, nullptr, L"   其它颜色..."}, {10116, nullptr, L"QoviPro组态环境"},
    {5003, nullptr, L"组态错误!"},
};

CString FixedChineseText(int id)
{
    // The older revision's own wording wins, and other ids fall back to the table's Chinese: 10000
    // gives the override, 10001 the table's text, an unknown id an empty string.
    for (const Entry &entry : kFixedChineseOverrides)
        if (entry.id == id)
            return entry.chinese;
    const StringTable *table = StringTable::Instance();
    return table != nullptr ? table->Lookup(id, kChinese) : CString();
}

} // namespace

StringTable *StringTable::Instance()
{
    // Checked before touching the local static, so code running in later static destructors gets
    // null rather than the destroyed holder.
    if (g_tableDestroyed)
        return nullptr;
    static TableHolder holder;
    return holder.table.get();
}

void StringTable::Add(int id, const CString &chinese, const CString &english)
{
    // A repeated id replaces the earlier pair.
    m_entries[id] = {chinese, english};
}

void StringTable::Fill()
{
    // Chinese is passed before English because Add takes them in that order.
    for (const Entry &entry : kBuiltIn)
        Add(entry.id, entry.chinese, entry.english);
}

CString StringTable::Lookup(int id) const
{
    // An unknown id returns empty without asking for the thread's user-interface language.
    if (m_entries.find(id) == m_entries.end())
        return CString();
    return Lookup(id, ::GetThreadUILanguage());
}

CString StringTable::Lookup(int id, LANGID language) const
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return CString();
    // The pair holds (Chinese, English), matching Add's argument order.
    return language == kChinese ? it->second.first : it->second.second;
}

CString GetString(int id)
{
    const StringTable *table = StringTable::Instance();
    // Empty once the table is destroyed, so texts asked for at shutdown come back empty.
    return table != nullptr ? table->Lookup(id) : CString();
}

CString FrameworkText(int id)
{
    // The revision's flag picks the source: the table in the user-interface language, or the fixed
    // Chinese texts whatever the language.
    return ThisFrameworkRevision().textsFromStringTable ? GetString(id) : FixedChineseText(id);
}
