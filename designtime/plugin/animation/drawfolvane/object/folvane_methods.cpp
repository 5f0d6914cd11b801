// The free curve's script-method table and the export that hands it to the
// environment. The numbers, names and kinds are the shared table's
// (common/folvane_method_table.h), which the runtime dispatches on; here each
// method gets its description.
#include "folvane_private.h"

#include "dialog_helpers.h"
#include "drawobj_exports.h"
#include "script_records.h"

#include "common/folvane_method_table.h"

#include <iterator>
#include <type_traits>

namespace {

// The name pins the description to its number in the shared table; the
// result and parameter types come from that table.
struct MethodRow {
    // This must equal the name in the same row of the shared table. The static_assert below checks
    // this at compile time.
    const wchar_t *name;
    // This is a string resource id, loaded at export time.
    UINT description;
};

// Row order is method order, and the export numbers methods by position: ClearData gets id 0 and
// the last row gets id 45. Moving a row therefore renumbers the methods. The description ids do
// not follow the row order (5034 comes after 5056).
constexpr MethodRow kMethods[] = {
    {L"ClearData", 155},
    {L"AddXYDataFromGroupObject", 156},
    {L"AddXYDataFromFile", 157},
    {L"AddXYDataFromString", 158},
    {L"Refresh", 159},
    {L"SetTrendRange", 160},
    {L"GetTrendRange", 161},
    {L"SetTrendVisible", 162},
    {L"GetTrendVisible", 163},
    {L"GetXRange", 164},
    {L"SetXRange", 165},
    {L"ShowYaxis", 166},
    {L"SetDrawMode", 167},
    {L"AddXYDataFromCSVString", 168},
    {L"SetBrushColor", 5035},
    {L"SetLineColor", 5036},
    {L"SetLineWidth", 5037},
    {L"SetGlobalBrushColor", 5054},
    {L"SetGlobalLineColor", 5055},
    {L"SetGlobalLineWidth", 5056},
    {L"DrawlineByPoint", 5034},
    {L"DrawlineByLength", 5038},
    {L"DrawlineByArr", 5039},
    {L"DrawArcByRect", 5040},
    {L"DrawArcByPoint", 5041},
    {L"DrawArcBy3Points", 5051},
    {L"DrawEllipseByRect", 5042},
    {L"DrawEllipseByCenter", 5043},
    {L"DrawPoint", 5048},
    {L"DrawRect", 5044},
    {L"DrawRoundedRect", 5049},
    {L"ClearGraph", 5045},
    {L"Undo", 5046},
    {L"Delete", 5047},
    {L"DrawPolygon", 5050},
    {L"DrawCircleBy3Points", 5052},
    {L"SetRect", 5053},
    {L"SetXLabelVisible", 5057},
    {L"SetYLabelVisible", 5058},
    {L"MoveCenter", 5059},
    {L"SetYDecimal", 5060},
    {L"SetXDecimal", 5061},
    {L"SetGraphModel", 5062},
    {L"RefreshGraph", 5064},
    {L"DrawArcByPointWidthLargeWidth", 5065},
    {L"DrawlineByPointWidthLargeWidth", 5066},
};

// This fails the build when a row is added to or dropped from only one of the two tables.
static_assert(std::size(kMethods) == folvane_method_table::kMethodCount, "one row per method of the shared table");
// A negative result means every name matches its row in the shared table, in the same order.
static_assert(script_method::firstNameMismatch(folvane_method_table::kMethods, kMethods) < 0,
              "the method order differs from the shared table");
// The environment's type codes must equal the shared table's kinds, because the export casts the
// kinds to WORD without any mapping.
static_assert(SCRIPT_TYPE_INT == script_method::kInt && SCRIPT_TYPE_DOUBLE == script_method::kDouble &&
              SCRIPT_TYPE_STRING == script_method::kString && SCRIPT_TYPE_VOID == script_method::kVoid &&
              SCRIPT_TYPE_VARIABLE_REF == script_method::kVarRef &&
              SCRIPT_TYPE_NUMBER_ARRAY == script_method::kNumArray);

} // namespace

// The property and event lists are always emptied, even when the method list is null and the
// result is FALSE.
extern "C" BOOL SvrAddDrawObjPropMethodEvent(DrawObjPropList *properties, DrawObjMethodList *methods,
                                             DrawObjEventList *events)
{
    if (properties != nullptr)
        properties->SetSize(0);
    if (events != nullptr)
        events->SetSize(0);
    if (methods == nullptr)
        return FALSE;
    methods->SetSize(0);
    for (size_t n = 0; n < std::size(kMethods); ++n) {
        const script_method::Row &kinds = folvane_method_table::kMethods[n];
        DrawObjMethodInfo info;
        info.m_strName = kMethods[n].name;
        info.m_strDescription = LoadResString(kMethods[n].description);
        info.m_vtReturn = static_cast<WORD>(kinds.returns);
        // Every method gets kind 2.
        info.m_nKind = 2;
        for (int i = 0; i < kinds.paramCount; ++i)
            info.m_arrParamTypes.Add(static_cast<WORD>(kinds.params[i]));
        methods->Add(info);
    }
    // The list was emptied before filling, so each id equals the row's index in kMethods.
    for (INT_PTR i = 0; i < methods->GetSize(); ++i)
        (*methods)[i].m_nId = static_cast<int>(i);
    return TRUE;
}

// This keeps the export's signature identical to the function type the environment looks up.
static_assert(std::is_same_v<decltype(&SvrAddDrawObjPropMethodEvent), SvrAddDrawObjPropMethodEventFn>);
