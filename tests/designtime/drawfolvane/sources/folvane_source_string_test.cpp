// The CSV string dialog's checks, by curve type and layout.
#include "source_dialogs.h"

namespace editortest {
namespace {

using SourceString = Sources;

// Each case builds a fresh dialog on the same parent, so the hint, the shown controls and the
// check result depend only on that case's curve type and layout flag.
TEST_F(SourceString, StringDialogChecksByCurveTypeAndLayout)
{
    struct Case {
        int curveType, separate;
        const wchar_t *x, *xy, *y, *step;
        bool passes;
        std::vector<std::wstring> faults;
        UINT hint;
    };
    const Case cases[] = {
        {0, 1, L"Table", L"", L"Table", L"", true, {}, IDS_HINT_X_AND_Y},
        {0, 1, L"Table", L"", L"Level", L"", false, {kExpression}, IDS_HINT_X_AND_Y},
        {0, 0, L"Level", L"Table", L"", L"", true, {}, IDS_HINT_XY}, // the hidden X string is not checked
        {1, 0, L"", L"", L"Table", L"0", false, {Wide(Text(IDS_NUMBER_OUT_OF_RANGE))}, IDS_HINT_Y},
        {1, 1, L"", L"", L"Table", L"5", true, {}, IDS_HINT_Y},
        {2, 0, L"", L"", L"", L"", false, {}, IDS_HINT_XY}, // no such curve type
    };
    for (const Case &c : cases) {
        CDataSourceCSVString dialog;
        Make(dialog, IDD_SOURCE_CSV_STRING);
        dialog.SetCurveType(c.curveType);
        // The _CSV_STRING brace order is separate, XY, X, step, Y, which is not the order of the
        // Case fields.
        dialog.SetData(_CSV_STRING{c.separate, c.xy, c.x, c.step, c.y});
        CString hint;
        dialog.GetDlgItemText(IDC_STR_HINT, hint);
        EXPECT_EQ(Wide(Text(c.hint)), Wide(hint));
        // The step string shows only for curve type 1, and the X string only for type 0 with
        // separate strings, so type 2 shows neither.
        EXPECT_EQ(c.curveType == 1, Shown(dialog.GetDlgItem(IDC_STR_STEP)));
        EXPECT_EQ(c.curveType == 0 && c.separate != 0, Shown(dialog.GetDlgItem(IDC_STR_X)));
        EXPECT_EQ(c.passes, dialog.CheckData() != FALSE) << c.curveType << " " << c.separate;
        // TakeFaults empties the log, so each case compares only its own faults.
        EXPECT_EQ(c.faults, TakeFaults()) << c.curveType << " " << c.separate;
    }
}

} // namespace
} // namespace editortest
