// CWnd over real windows: the handle map, attachment and the window calls.
#include <afxwin.h>

#include <gtest/gtest.h>

namespace {

// Control id passed through the hMenu argument of CreateWindowExW, so GetDlgItem on the parent
// finds the child; kChildId + 1 serves as an id that no child has.
const int kChildId = 100;

// One visible top-level window serves the whole suite: under Wine, hiding
// or destroying a visible top-level window waits two seconds for a window
// manager. Each test gets a fresh child.
class Windows : public testing::Test {
protected:
    // Creates the shared 200 x 150 popup at (20,20); a failure leaves s_parent null, which each
    // test's SetUp then reports through its ASSERT.
    static void SetUpTestSuite()
    {
        s_parent = CreateWindowExW(0, L"STATIC", L"parent", WS_POPUP | WS_VISIBLE, 20, 20, 200, 150, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    }
    static void TearDownTestSuite()
    {
        ::DestroyWindow(s_parent);
        s_parent = nullptr;
    }
    void SetUp() override
    {
        parent = s_parent;
        ASSERT_NE(nullptr, parent);
        // The child is 50 x 20 at (10,10) in the parent; the invalidation test relies on that size
        // and the move test on the parent's rect for its offset.
        child = CreateWindowExW(0, L"STATIC", L"child", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kChildId)), GetModuleHandleW(nullptr),
                                nullptr);
        ASSERT_NE(nullptr, child);
        // Draining creation and paint messages first means each test starts with an empty queue
        // and no pending paint.
        Pump();
    }
    void TearDown() override
    {
        // The destructor and DestroyWindow tests have already destroyed the child, so it is
        // destroyed here only if it still exists.
        if (IsWindow(child))
            ::DestroyWindow(child);
        // Frees the temporary wrappers FromHandle made during the test, so pointer comparisons in
        // the next test start from an empty temporary map.
        CWnd::DeleteTempMap();
    }
    // Dispatches every queued message of the thread, untranslated, until the queue is empty.
    static void Pump()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }

    static HWND s_parent;
    HWND parent = nullptr;
    HWND child = nullptr;
};
HWND Windows::s_parent = nullptr;

TEST_F(Windows, FromHandleGivesOneTemporaryPerWindow)
{
    CWnd *first = CWnd::FromHandle(parent);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(parent, first->GetSafeHwnd());
    // A handle with no attached CWnd gets one temporary wrapper, and the same pointer comes back
    // until the temporary map is cleared.
    EXPECT_EQ(first, CWnd::FromHandle(parent));
    CWnd *other = CWnd::FromHandle(child);
    EXPECT_NE(first, other);
    EXPECT_EQ(child, other->m_hWnd);
    // Temporaries are never permanent entries, so FromHandlePermanent still finds nothing for
    // parent.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(parent));
    EXPECT_EQ(nullptr, CWnd::FromHandle(nullptr));
}

TEST_F(Windows, TemporariesDoNotDestroyTheirWindow)
{
    // Only the temporary's lifetime matters here: DeleteTempMap must free it without destroying
    // the window it wraps.
    CWnd::FromHandle(child);
    CWnd::DeleteTempMap();
    EXPECT_TRUE(IsWindow(child));
}

TEST_F(Windows, AttachMakesThePermanentWrapper)
{
    CWnd wrapper;
    ASSERT_TRUE(wrapper.Attach(parent));
    EXPECT_EQ(&wrapper, CWnd::FromHandlePermanent(parent));
    // Once attached, the permanent wrapper is what FromHandle returns; no temporary is made.
    EXPECT_EQ(&wrapper, CWnd::FromHandle(parent));
    EXPECT_EQ(parent, static_cast<HWND>(wrapper));
    // Detach hands back the handle, clears m_hWnd and drops the permanent entry while the window
    // stays alive.
    EXPECT_EQ(parent, wrapper.Detach());
    EXPECT_EQ(nullptr, wrapper.GetSafeHwnd());
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(parent));
    EXPECT_TRUE(IsWindow(parent));
}

TEST_F(Windows, AttachRefusesWhatItCannotOwn)
{
    CWnd wrapper;
    ASSERT_TRUE(wrapper.Attach(parent));
    // A wrapper that already holds a window refuses a second Attach and keeps its first handle.
    EXPECT_FALSE(wrapper.Attach(child));
    EXPECT_EQ(parent, wrapper.GetSafeHwnd());
    CWnd second;
    // A handle has at most one permanent wrapper, so second cannot take the parent that wrapper
    // holds.
    EXPECT_FALSE(second.Attach(parent));
    EXPECT_FALSE(second.Attach(nullptr));
    EXPECT_FALSE(second.Attach(reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234))));
    EXPECT_EQ(nullptr, second.GetSafeHwnd());
    // Without this Detach, the destructor would destroy the shared parent the rest of the suite
    // needs.
    wrapper.Detach();
}

TEST_F(Windows, DestructorDestroysAnAttachedWindow)
{
    {
        CWnd keeps;
        ASSERT_TRUE(keeps.Attach(child));
        // After Detach the destructor finds no handle and leaves the child alive.
        keeps.Detach();
    }
    EXPECT_TRUE(IsWindow(child));
    {
        CWnd owns;
        // Left attached, owns destroys the child in its destructor, and its permanent entry goes
        // with it.
        ASSERT_TRUE(owns.Attach(child));
    }
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(child));
}

TEST_F(Windows, DestroyWindowDetaches)
{
    CWnd wrapper;
    ASSERT_TRUE(wrapper.Attach(child));
    // DestroyWindow also detaches; a second call has no handle left and returns false.
    EXPECT_TRUE(wrapper.DestroyWindow());
    EXPECT_EQ(nullptr, wrapper.GetSafeHwnd());
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(wrapper.DestroyWindow());
}

TEST_F(Windows, DlgItemAndParentAreWrapped)
{
    CWnd owner;
    // The parent is attached so that the child's GetParent resolves to this permanent wrapper,
    // making the pointer comparison below possible.
    ASSERT_TRUE(owner.Attach(parent));
    CWnd *item = owner.GetDlgItem(kChildId);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(child, item->GetSafeHwnd());
    EXPECT_EQ(&owner, item->GetParent());
    EXPECT_EQ(nullptr, owner.GetDlgItem(kChildId + 1));
    owner.Detach();
}

TEST_F(Windows, WindowTextIsWide)
{
    CWnd *item = CWnd::FromHandle(child);
    item->SetWindowText(L"名称和值");
    // Lengths count wide characters, so the four characters give 4.
    EXPECT_EQ(4, item->GetWindowTextLength());
    CString text(L"previous, longer text");
    // Filling a CString replaces its longer previous text and leaves length 4.
    item->GetWindowText(text);
    EXPECT_STREQ(L"名称和值", text.GetString());
    EXPECT_EQ(4, text.GetLength());
    wchar_t buffer[3];
    // A 3-element buffer holds two characters plus the terminator; the return is the number
    // copied.
    EXPECT_EQ(2, item->GetWindowText(buffer, 3));
    EXPECT_STREQ(L"名称", buffer);
    item->SetWindowText(L"");
    item->GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty());
    // The raw messages work on the same text: WM_SETTEXT returns nonzero and WM_GETTEXTLENGTH
    // gives 4.
    EXPECT_TRUE(item->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"abcd")));
    EXPECT_EQ(4, item->SendMessage(WM_GETTEXTLENGTH));
}

TEST_F(Windows, FontGoesToTheWindowAndBack)
{
    CWnd *item = CWnd::FromHandle(child);
    // No font has been set on the static yet, so GetFont gives null.
    EXPECT_EQ(nullptr, item->GetFont());
    CFont font;
    ASSERT_TRUE(font.CreateFont(-13, 0, 0, 0, 400, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0x22, L"宋体"));
    item->SetFont(&font);
    // GetFont is expected to return the address of font itself, not some other wrapper of its
    // handle.
    EXPECT_EQ(&font, item->GetFont());
    // Clearing the font without a redraw makes the window report no font again.
    item->SetFont(nullptr, FALSE);
    EXPECT_EQ(nullptr, item->GetFont());
}

TEST_F(Windows, MoveShowAndEnable)
{
    CWnd *item = CWnd::FromHandle(child);
    item->MoveWindow(5, 6, 70, 30);
    CRect client;
    item->GetClientRect(client);
    // MoveWindow takes parent client coordinates; this borderless child's client rect is its full
    // 70 x 30.
    EXPECT_EQ(CRect(0, 0, 70, 30), client);
    CRect onScreen;
    item->GetWindowRect(onScreen);
    CRect parentOnScreen;
    CWnd::FromHandle(parent)->GetWindowRect(parentOnScreen);
    // The popup has no frame, so its client origin is its window origin and the child lands at
    // left + 5, top + 6 on screen.
    EXPECT_EQ(CPoint(parentOnScreen.left + 5, parentOnScreen.top + 6), onScreen.TopLeft());
    // CRect(1, 2, 11, 22) is 10 wide and 20 high, moved without repainting.
    item->MoveWindow(CRect(1, 2, 11, 22), FALSE);
    item->GetClientRect(client);
    EXPECT_EQ(CSize(10, 20), client.Size());

    item->ShowWindow(SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(child));
    item->ShowWindow(SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(child));
    item->EnableWindow(FALSE);
    EXPECT_FALSE(IsWindowEnabled(child));
    item->EnableWindow();
    EXPECT_TRUE(IsWindowEnabled(child));
}

TEST_F(Windows, PostMessageQueuesForTheWindow)
{
    EXPECT_TRUE(CWnd::FromHandle(parent)->PostMessage(WM_APP + 7, 11, 22));
    MSG msg{};
    // Filtering on parent and exactly WM_APP + 7 takes back the posted message with wParam 11 and
    // lParam 22.
    ASSERT_TRUE(PeekMessageW(&msg, parent, WM_APP + 7, WM_APP + 7, PM_REMOVE));
    EXPECT_EQ(11u, msg.wParam);
    EXPECT_EQ(22, msg.lParam);
}

TEST_F(Windows, InvalidateMarksTheClientArea)
{
    // Pumping and UpdateWindow clear any pending paint, so the update rect starts empty.
    Pump();
    UpdateWindow(child);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(child, &update, FALSE));
    CWnd::FromHandle(child)->InvalidateRect(CRect(1, 1, 4, 4), FALSE);
    ASSERT_TRUE(GetUpdateRect(child, &update, FALSE));
    // Invalidating without erase leaves exactly (1,1)-(4,4) to update.
    EXPECT_EQ(CRect(1, 1, 4, 4), CRect(update));
    ValidateRect(child, nullptr);
    CWnd::FromHandle(child)->Invalidate();
    ASSERT_TRUE(GetUpdateRect(child, &update, FALSE));
    // After everything is validated, Invalidate marks the whole 50 x 20 client area set in SetUp.
    EXPECT_EQ(CSize(50, 20), CRect(update).Size());
}

TEST_F(Windows, ClientDcDrawsIntoTheWindow)
{
    CWnd *item = CWnd::FromHandle(parent);
    {
        CClientDC dc(item);
        ASSERT_NE(nullptr, dc.GetSafeHdc());
        dc.FillSolidRect(100, 100, 10, 10, RGB(10, 200, 30));
        // The 10 x 10 square at (100,100) covers (105,105), so the same DC reads the colour back.
        EXPECT_EQ(RGB(10, 200, 30), dc.GetPixel(105, 105));
    }
    CDC *dc = item->GetDC();
    ASSERT_NE(nullptr, dc);
    EXPECT_EQ(RGB(10, 200, 30), dc->GetPixel(105, 105));
    // A separate DC from GetDC sees the pixel already drawn; ReleaseDC gives 1 when it releases
    // the DC.
    EXPECT_EQ(1, item->ReleaseDC(dc));
    CWindowDC window(item);
    EXPECT_NE(nullptr, window.GetSafeHdc());
}

// The window procedure of the paint test: CPaintDC inside WM_PAINT.
struct PaintRecord {
    int paints = 0;
    HDC dc = nullptr;
    RECT area{};
};
// Carries results out of PaintProc to the test, which resets it before each invalidation.
PaintRecord g_paint;

LRESULT CALLBACK PaintProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        // CPaintDC wraps BeginPaint and EndPaint; its destructor's EndPaint validates the region,
        // which the test checks after UpdateWindow.
        CPaintDC dc(CWnd::FromHandle(window));
        ++g_paint.paints;
        g_paint.dc = dc.GetSafeHdc();
        // rcPaint is the area BeginPaint reports as invalid, here the whole 40 x 30 window.
        g_paint.area = dc.m_ps.rcPaint;
        dc.FillSolidRect(&dc.m_ps.rcPaint, RGB(0, 0, 255));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(Windows, PaintDcPaintsAndValidates)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = PaintProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QoviMfcPaintTest";
    // Registering the same class name again fails; the result is ignored, since the class only
    // needs to exist.
    RegisterClassW(&wc);
    HWND painted = CreateWindowExW(0, wc.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 40, 30, parent, nullptr,
                                   wc.hInstance, nullptr);
    ASSERT_NE(nullptr, painted);
    g_paint = PaintRecord{};
    InvalidateRect(painted, nullptr, FALSE);
    // UpdateWindow sends WM_PAINT straight to PaintProc, so exactly one paint has been recorded
    // when it returns.
    UpdateWindow(painted);
    EXPECT_EQ(1, g_paint.paints);
    EXPECT_NE(nullptr, g_paint.dc);
    EXPECT_EQ(CRect(0, 0, 40, 30), CRect(g_paint.area));
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(painted, &update, FALSE));
    {
        CClientDC check(CWnd::FromHandle(painted));
        EXPECT_EQ(RGB(0, 0, 255), check.GetPixel(20, 15));
    }
    ::DestroyWindow(painted);
}

} // namespace
