// The free curve's script-method table and the export that hands it to the
// environment. The table's order is the method numbering the runtime object
// dispatches on.
#include "folvane_private.h"

#include "dialog_helpers.h"
#include "drawobj_exports.h"
#include "script_records.h"

#include <initializer_list>
#include <type_traits>

namespace {

struct MethodRow {
    const wchar_t* name;
    UINT description;
    WORD returns;
    std::initializer_list<WORD> params;
};

constexpr WORD I = SCRIPT_TYPE_INT, D = SCRIPT_TYPE_DOUBLE, S = SCRIPT_TYPE_STRING, V = SCRIPT_TYPE_VOID,
               R = SCRIPT_TYPE_VARIABLE_REF, A = SCRIPT_TYPE_NUMBER_ARRAY;

const MethodRow kMethods[] = {
    {L"ClearData", 155, I, {I}},
    {L"AddXYDataFromGroupObject", 156, I, {I, I, R, R, R, S, I}},
    {L"AddXYDataFromFile", 157, I, {I, I, I, I, S, I, I}},
    {L"AddXYDataFromString", 158, I, {I, I, S, S, S, I}},
    {L"Refresh", 159, I, {}},
    {L"SetTrendRange", 160, I, {I, D, D}},
    {L"GetTrendRange", 161, I, {I, R, R}},
    {L"SetTrendVisible", 162, I, {I, I}},
    {L"GetTrendVisible", 163, I, {I}},
    {L"GetXRange", 164, I, {R, R}},
    {L"SetXRange", 165, I, {D, D}},
    {L"ShowYaxis", 166, I, {I}},
    {L"SetDrawMode", 167, I, {I, I}},
    {L"AddXYDataFromCSVString", 168, I, {I, I, I, I, S, I, I}},
    {L"SetBrushColor", 5035, I, {I, I, I, I}},
    {L"SetLineColor", 5036, I, {I, I, I, I}},
    {L"SetLineWidth", 5037, V, {D}},
    {L"SetGlobalBrushColor", 5054, I, {I, I, I, I}},
    {L"SetGlobalLineColor", 5055, I, {I, I, I, I}},
    {L"SetGlobalLineWidth", 5056, V, {D}},
    {L"DrawlineByPoint", 5034, V, {D, D, D, D}},
    {L"DrawlineByLength", 5038, V, {D, D, D, D}},
    {L"DrawlineByArr", 5039, V, {A, A, I}},
    {L"DrawArcByRect", 5040, V, {D, D, D, D, D, D, D}},
    {L"DrawArcByPoint", 5041, V, {D, D, D, D, D, I}},
    {L"DrawArcBy3Points", 5051, V, {D, D, D, D, D, D}},
    {L"DrawEllipseByRect", 5042, V, {D, D, D, D, D}},
    {L"DrawEllipseByCenter", 5043, V, {D, D, D, D, D}},
    {L"DrawPoint", 5048, V, {D, D, D}},
    {L"DrawRect", 5044, V, {D, D, D, D, D}},
    {L"DrawRoundedRect", 5049, V, {D, D, D, D, D, D, D}},
    {L"ClearGraph", 5045, V, {}},
    {L"Undo", 5046, V, {}},
    {L"Delete", 5047, V, {I}},
    {L"DrawPolygon", 5050, V, {A, A, I}},
    {L"DrawCircleBy3Points", 5052, V, {D, D, D, D, D, D}},
    {L"SetRect", 5053, V, {}},
    {L"SetXLabelVisible", 5057, V, {I}},
    {L"SetYLabelVisible", 5058, V, {I}},
    {L"MoveCenter", 5059, V, {}},
    {L"SetYDecimal", 5060, V, {I}},
    {L"SetXDecimal", 5061, V, {I}},
    {L"SetGraphModel", 5062, V, {I}},
    {L"RefreshGraph", 5064, V, {}},
    {L"DrawArcByPointWidthLargeWidth", 5065, V, {D, D, D, D, D, I}},
    {L"DrawlineByPointWidthLargeWidth", 5066, V, {D, D, D, D}},
};

static_assert(std::size(kMethods) == 46, "the runtime dispatches on 46 method numbers");

} // namespace

extern "C" BOOL SvrAddDrawObjPropMethodEvent(DrawObjPropList* properties, DrawObjMethodList* methods,
                                             DrawObjEventList* events)
{
    if (properties != nullptr) properties->SetSize(0);
    if (events != nullptr) events->SetSize(0);
    if (methods == nullptr) return FALSE;
    methods->SetSize(0);
    for (const MethodRow& row : kMethods) {
        DrawObjMethodInfo info;
        info.m_strName = row.name;
        info.m_strDescription = LoadResString(row.description);
        info.m_vtReturn = row.returns;
        info.m_nKind = 2;
        for (WORD code : row.params) info.m_arrParamTypes.Add(code);
        methods->Add(info);
    }
    for (INT_PTR i = 0; i < methods->GetSize(); ++i) (*methods)[i].m_nId = static_cast<int>(i);
    return TRUE;
}

static_assert(std::is_same_v<decltype(&SvrAddDrawObjPropMethodEvent), SvrAddDrawObjPropMethodEventFn>);
