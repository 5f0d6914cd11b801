// The curve list through real mouse and key messages on the curve page: the
// click on the selected curve toggles it, on another only selects it; the
// double click adds no toggle; the space bar toggles; the drawing of the
// selected line.
#include "editor_ui.h"

namespace editortest {
namespace {

// Fixture for the curve list on the curve page (tab 2), with helpers that read the list's
// selection and per-item state and that queue mouse input as script steps.
class CurveList : public Editor {
protected:
    // Looks up the permanent MFC object behind the list control's handle; the dynamic_cast gives
    // null if that object is not a CSecOwnerListBox.
    static CSecOwnerListBox *List()
    {
        return dynamic_cast<CSecOwnerListBox *>(
            CWnd::FromHandlePermanent(Curves()->GetDlgItem(IDC_CURVE_LIST)->m_hWnd));
    }
    // Reads the per-item int array the list exposes through GetArrays; only the first array is
    // asked for, so the second pointer is null. The test expects 0 for an unticked curve and 1 for
    // a ticked one.
    static int State(int item)
    {
        CArray<int, int> *states = nullptr;
        List()->GetArrays(&states, nullptr);
        return (*states)[item];
    }
    // Finds the centre of an item's rectangle in screen coordinates, as ui::Click needs. For
    // example, an item at client (0,32)-(200,48) gives the client point (100,40) before the
    // conversion.
    static POINT ItemPoint(int item)
    {
        CRect rect;
        List()->GetItemRect(item, &rect);
        CPoint point(rect.left + rect.Width() / 2, rect.top + rect.Height() / 2);
        List()->ClientToScreen(&point);
        return point;
    }
    void ClickItem(int item)
    {
        // The item is captured by value because the lambda runs later, when the script reaches
        // this step.
        script->Do("click curve " + std::to_string(item), [item] { ui::Click(ItemPoint(item)); });
    }
    // What the system posts for a double click: down, up, double click, up.
    void DoubleClickItem(int item)
    {
        script->Do("double-click curve " + std::to_string(item), [item] {
            // Posted mouse messages carry client coordinates in LPARAM, so the screen point from
            // ItemPoint is turned back into a client point.
            CPoint client = ItemPoint(item);
            List()->ScreenToClient(&client);
            const LPARAM at = MAKELPARAM(client.x, client.y);
            List()->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
            List()->PostMessage(WM_LBUTTONUP, 0, at);
            List()->PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
            List()->PostMessage(WM_LBUTTONUP, 0, at);
        });
    }
    // Checks that the list's selection and the page's current curve agree, and checks the state of
    // one item.
    void Expect(const char *what, int selected, int item, int state)
    {
        script->Do(what, [selected, item, state] {
            EXPECT_EQ(selected, List()->GetCurSel());
            EXPECT_EQ(selected, Curves()->CurrentCurve());
            EXPECT_EQ(state, State(item)) << "curve " << item;
        });
    }
};

TEST_F(CurveList, ClicksDoubleClicksAndSpaceToggleOnlyTheSelectedCurve)
{
    WaitForSheet();
    SelectTab(2);
    ClickItem(2);
    // The first click on curve 2 only moves the selection, so its state stays 0.
    Expect("another curve is only selected", 2, 2, 0);
    script->Do("an unticked curve cannot be edited",
               [] { EXPECT_FALSE(Curves()->GetDlgItem(IDC_CURVE_OUTPUT_X)->IsWindowEnabled()); });
    ClickItem(2);
    Expect("the selected curve toggles", 2, 2, 1);
    // Curve 2 is already selected here, so the down and up inside the double click toggle it once;
    // the expected state goes from 1 back to 0.
    DoubleClickItem(2);
    Expect("a double click on the selected curve toggles it once", 2, 2, 0);
    DoubleClickItem(5);
    Expect("a double click on another curve only selects it", 5, 5, 0);
    script->Do("space", [] {
        List()->SetFocus();
        ui::Key(VK_SPACE);
    });
    Expect("the space bar toggles", 5, 5, 1);
    script->Do("the selected line is white on navy", [] {
        List()->UpdateWindow();
        CRect rect;
        List()->GetItemRect(5, &rect);
        // The text sample is 20 pixels scaled by DPI, plus one, from the item's left edge, past
        // the check box. The box sample is 3 pixels inside the item's corner.
        CPoint text(rect.left + static_cast<int>(20 * GetDpiScale()) + 1, rect.top + 3);
        CPoint box(rect.left + 2 + 1, rect.top + 2 + 1);
        List()->ClientToScreen(&text);
        List()->ClientToScreen(&box);
        // Reads the pixels back from the screen device context, so the list must be painted and
        // uncovered; UpdateWindow above forces the paint first.
        const HDC screen = ::GetDC(nullptr);
        EXPECT_EQ(RGB(0, 0, 0x80), ::GetPixel(screen, text.x, text.y));
        EXPECT_NE(RGB(0, 0, 0x80), ::GetPixel(screen, box.x, box.y)) << "the check box is drawn apart";
        ::ReleaseDC(nullptr, screen);
    });
    ClickSheet(IDC_OWNERSHEET_CANCEL);
    EXPECT_EQ(TRUE, Edit());
}

} // namespace
} // namespace editortest
