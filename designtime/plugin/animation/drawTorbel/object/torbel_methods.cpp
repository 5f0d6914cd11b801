// The file browser's script-method table and the export that hands it to the
// environment. Each record carries its own number, the one the runtime object
// dispatches on.
#include "torbel_private.h"

#include "drawobj_exports.h"
#include "script_records.h"

#include <initializer_list>
#include <iterator>
#include <type_traits>

namespace {

struct MethodRow {
    const wchar_t* name;
    WORD returns;
    std::initializer_list<WORD> params;
    const wchar_t* description;
};

constexpr WORD I = SCRIPT_TYPE_INT, S = SCRIPT_TYPE_STRING, V = SCRIPT_TYPE_VOID;

const MethodRow kMethods[] = {
    {L"BackRoot", V, {}, L"返回根目录"},
    {L"BackUp", V, {}, L"返回上一级"},
    {L"FileDeletion", I, {S}, L"文件、文件夹删除"},
    {L"FileRename", I, {S, S}, L"文件、文件夹重命名"},
    {L"FileCreation", I, {S, S}, L"文件、文件夹创建"},
    {L"FolderDisplay", I, {I}, L"是否显示文件夹"},
    {L"FileFilterAdd", I, {S}, L"增加显示文件类型"},
    {L"FileFilterShow", S, {}, L"查看已添加的展示文件类型"},
    {L"FileFilterDelete", I, {S}, L"删除已添加的展示文件类型"},
    {L"ShowStyleToggle", I, {I}, L"文件展示样式切换"},
    {L"GetLastModifiedDate", S, {S}, L"获取文件、文件夹最后修改日期"},
    {L"GetFilePermission", I, {S}, L"获取文件、文件夹权限"},
    {L"GetFileSize", I, {S}, L"获取文件、文件夹大小"},
    {L"ChangeFileIcon", I, {S, S}, L"给定文件类型，修改展示文件图标"},
    {L"FileSort", I, {I, I}, L"排序（可对“名称”、“修改时间”、“大小”进行升序、降序排列显示）"},
    {L"Filefind", I, {S, S}, L"搜索文件"},
    {L"ChangeFileUnit", I, {I}, L"修改文件大小显示单位"},
    {L"Refresh", V, {}, L"刷新"},
};

static_assert(std::size(kMethods) == 18, "the runtime dispatches on 18 method numbers");

} // namespace

extern "C" BOOL SvrAddDrawObjPropMethodEvent(DrawObjPropList* /*properties*/, DrawObjMethodList* methods,
                                             DrawObjEventList* /*events*/)
{
    if (methods == nullptr) return FALSE;
    // Appended after what the list holds; the properties and events are the
    // environment's.
    int number = 0;
    for (const MethodRow& row : kMethods) {
        DrawObjMethodInfo info;
        info.m_strName = row.name;
        info.m_strDescription = row.description;
        info.m_nId = number++;
        info.m_vtReturn = row.returns;
        info.m_nKind = 2;
        for (WORD code : row.params) info.m_arrParamTypes.Add(code);
        methods->Add(info);
    }
    return TRUE;
}

static_assert(std::is_same_v<decltype(&SvrAddDrawObjPropMethodEvent), SvrAddDrawObjPropMethodEventFn>);
