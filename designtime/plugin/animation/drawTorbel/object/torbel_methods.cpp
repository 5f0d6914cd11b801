// The file browser's script-method table and the export that hands it to the
// environment. The numbers, names and kinds are the shared table's
// (common/torbel_method_table.h), which the runtime dispatches on; here each
// method gets its description.
#include "torbel_private.h"

#include "drawobj_exports.h"
#include "script_records.h"

#include "common/torbel_method_table.h"

#include <iterator>
#include <type_traits>

namespace {

// The name pins the description to its number in the shared table; the
// result and parameter types come from that table.
struct MethodRow {
    const wchar_t *name;
    const wchar_t *description;
};

constexpr MethodRow kMethods[] = {
    {L"BackRoot", L"返回根目录"},
    {L"BackUp", L"返回上一级"},
    {L"FileDeletion", L"文件、文件夹删除"},
    {L"FileRename", L"文件、文件夹重命名"},
    {L"FileCreation", L"文件、文件夹创建"},
    {L"FolderDisplay", L"是否显示文件夹"},
    {L"FileFilterAdd", L"增加显示文件类型"},
    {L"FileFilterShow", L"查看已添加的展示文件类型"},
    {L"FileFilterDelete", L"删除已添加的展示文件类型"},
    {L"ShowStyleToggle", L"文件展示样式切换"},
    {L"GetLastModifiedDate", L"获取文件、文件夹最后修改日期"},
    {L"GetFilePermission", L"获取文件、文件夹权限"},
    {L"GetFileSize", L"获取文件、文件夹大小"},
    {L"ChangeFileIcon", L"给定文件类型，修改展示文件图标"},
    {L"FileSort", L"排序（可对“名称”、“修改时间”、“大小”进行升序、降序排列显示）"},
    {L"Filefind", L"搜索文件"},
    {L"ChangeFileUnit", L"修改文件大小显示单位"},
    {L"Refresh", L"刷新"},
};

static_assert(std::size(kMethods) == torbel_method_table::kMethodCount, "one row per method of the shared table");
static_assert(script_method::firstNameMismatch(torbel_method_table::kMethods, kMethods) < 0,
              "the method order differs from the shared table");
static_assert(SCRIPT_TYPE_INT == script_method::kInt && SCRIPT_TYPE_STRING == script_method::kString &&
              SCRIPT_TYPE_VOID == script_method::kVoid);

} // namespace

extern "C" BOOL SvrAddDrawObjPropMethodEvent(DrawObjPropList * /*properties*/, DrawObjMethodList *methods,
                                             DrawObjEventList * /*events*/)
{
    if (methods == nullptr)
        return FALSE;
    // Appended after what the list holds; the properties and events are the
    // environment's.
    for (size_t n = 0; n < std::size(kMethods); ++n) {
        const script_method::Row &kinds = torbel_method_table::kMethods[n];
        DrawObjMethodInfo info;
        info.m_strName = kMethods[n].name;
        info.m_strDescription = kMethods[n].description;
        info.m_nId = static_cast<int>(n);
        info.m_vtReturn = static_cast<WORD>(kinds.returns);
        info.m_nKind = 2;
        for (int i = 0; i < kinds.paramCount; ++i)
            info.m_arrParamTypes.Add(static_cast<WORD>(kinds.params[i]));
        methods->Add(info);
    }
    return TRUE;
}

static_assert(std::is_same_v<decltype(&SvrAddDrawObjPropMethodEvent), SvrAddDrawObjPropMethodEventFn>);
