// Message maps, CreateEx, subclassing and the end of a window's life.
#include <afxcmn.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An id in the WM_APP range, so it cannot match a system message; ON_MESSAGE routes it to OnPing
// unchanged, and OnPing's return value becomes the result of SendMessage.
constexpr UINT WM_TEST_PING = WM_APP + 1;
constexpr int kButtonId = 101;
constexpr int kEditId = 102;
constexpr int kNotifyId = 103;

// Appends one string per handled message to calls, so a test can check both which handlers ran and
// in what order, and the arguments each entry unpacked.
class Recorder : public CWnd {
public:
    std::vector<std::string> calls;
    // Set by PostNcDestroy; it is true only if m_hWnd was already null by then.
    bool destroyedAfter = false;

protected:
    // flags comes from wParam and the point from lParam's signed low and high words, so MK_LBUTTON
    // with MAKELPARAM(-3, 12) gives "down 1 -3,12".
    afx_msg void OnLButtonDown(UINT flags, CPoint point)
    {
        calls.push_back("down " + std::to_string(flags) + " " + std::to_string(point.x) + "," +
                        std::to_string(point.y));
    }
    // repeat is lParam's low word and flags its high word, so VK_DOWN with MAKELPARAM(2, 0x48)
    // records "key 40 2 72".
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags)
    {
        calls.push_back("key " + std::to_string(key) + " " + std::to_string(repeat) + " " + std::to_string(flags));
    }
    afx_msg LRESULT OnPing(WPARAM wParam, LPARAM lParam)
    {
        calls.push_back("ping " + std::to_string(wParam) + " " + std::to_string(lParam));
        return 77;
    }
    afx_msg void OnButton() { calls.push_back("button"); }
    afx_msg void OnEditChange() { calls.push_back("edit change"); }
    // The value written to *result becomes the return value of the WM_NOTIFY send, which the test
    // expects to be 5.
    afx_msg void OnClickNotify(NMHDR *header, LRESULT *result)
    {
        calls.push_back("notify " + std::to_string(header->idFrom));
        *result = 5;
    }
    void PostNcDestroy() override { destroyedAfter = m_hWnd == nullptr; }
    DECLARE_MESSAGE_MAP()
};

// A WM_COMMAND entry matches both the control id and the notification code, so EN_KILLFOCUS from
// kEditId, or BN_CLICKED from an unknown id, finds no entry and records nothing.
BEGIN_MESSAGE_MAP(Recorder, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_MESSAGE(WM_TEST_PING, &Recorder::OnPing)
ON_BN_CLICKED(kButtonId, &Recorder::OnButton)
ON_CONTROL(EN_CHANGE, kEditId, &Recorder::OnEditChange)
ON_NOTIFY(NM_CLICK, kNotifyId, &Recorder::OnClickNotify)
END_MESSAGE_MAP()

// A derived map is searched first; what it lacks comes from the base.
class DerivedRecorder : public Recorder {
protected:
    // This handler hides Recorder's because the derived map is searched first; VK_UP records
    // "derived key 38".
    afx_msg void OnKeyDown(UINT key, UINT, UINT) { calls.push_back("derived key " + std::to_string(key)); }
    DECLARE_MESSAGE_MAP()
};

// Only WM_KEYDOWN is listed, so WM_TEST_PING falls through to Recorder's map and still reaches
// OnPing.
BEGIN_MESSAGE_MAP(DerivedRecorder, Recorder)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

HWND MakeWindow(CWnd &wnd)
{
    const LPCWSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS);
    EXPECT_NE(nullptr, windowClass);
    // A parentless popup; CreateEx attaches the HWND to wnd, so the message map handles messages
    // from creation onward.
    EXPECT_TRUE(wnd.CreateEx(0, windowClass, L"recorder", WS_POPUP, 10, 10, 100, 80, nullptr, nullptr));
    // This is null when creation failed, and each caller asserts on it before sending messages.
    return wnd.m_hWnd;
}

TEST(MessageMap, EntriesUnpackTheirArguments)
{
    Recorder wnd;
    const HWND window = MakeWindow(wnd);
    ASSERT_NE(nullptr, window);
    // FromHandlePermanent finds the CWnd that CreateEx attached, not a temporary wrapper.
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(window));
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-3, 12));
    ::SendMessageW(window, WM_KEYDOWN, VK_DOWN, MAKELPARAM(2, 0x48));
    EXPECT_EQ(77, ::SendMessageW(window, WM_TEST_PING, 4, 9));
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED), 0);
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(kEditId, EN_CHANGE), 0);
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(kEditId, EN_KILLFOCUS), 0); // no entry
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(kButtonId + 50, BN_CLICKED), 0); // no entry
    // The fields are hwndFrom, idFrom and code in that order; NM_CLICK is a negative constant, so
    // it is cast to UINT.
    NMHDR header{window, kNotifyId, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(5, ::SendMessageW(window, WM_NOTIFY, kNotifyId, reinterpret_cast<LPARAM>(&header)));
    const std::vector<std::string> expected = {"down 1 -3,12", "key 40 2 72", "ping 4 9",
                                               "button",       "edit change", "notify 103"};
    EXPECT_EQ(expected, wnd.calls);
    EXPECT_TRUE(wnd.DestroyWindow());
    // The handle is detached before PostNcDestroy runs, so seeing m_hWnd null there proves that
    // order.
    EXPECT_TRUE(wnd.destroyedAfter) << "PostNcDestroy runs once the CWnd let go";
    EXPECT_FALSE(::IsWindow(window));
}

TEST(MessageMap, DerivedEntriesComeFirst)
{
    DerivedRecorder wnd;
    ASSERT_NE(nullptr, MakeWindow(wnd));
    ::SendMessageW(wnd.m_hWnd, WM_KEYDOWN, VK_UP, 1);
    ::SendMessageW(wnd.m_hWnd, WM_TEST_PING, 1, 2);
    const std::vector<std::string> expected = {"derived key 38", "ping 1 2"};
    EXPECT_EQ(expected, wnd.calls);
}

TEST(MessageMap, UnhandledMessagesGetTheDefault)
{
    Recorder wnd;
    ASSERT_NE(nullptr, MakeWindow(wnd));
    ::SetWindowTextW(wnd.m_hWnd, L"changed");
    // WM_SETTEXT has no entry in the map, so the default window procedure stores the text that
    // GetWindowText then reads back.
    CString text;
    wnd.GetWindowText(text);
    EXPECT_EQ(CString(L"changed"), text);
}

// Subclassing a system control keeps the control's behaviour (Default).
class CharCounter : public CWnd {
public:
    int chars = 0;

protected:
    // The count goes up before CWnd::OnChar passes the message on to the edit's own procedure;
    // without that call, the characters would never reach the control's text.
    afx_msg void OnChar(UINT key, UINT repeat, UINT flags)
    {
        ++chars;
        CWnd::OnChar(key, repeat, flags);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CharCounter, CWnd)
ON_WM_CHAR()
END_MESSAGE_MAP()

TEST(Subclass, ControlKeepsItsBehaviourAndIsReleasedWithItsWindow)
{
    Recorder parent;
    ASSERT_NE(nullptr, MakeWindow(parent));
    const HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 2, 2, 60, 16, parent.m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr, nullptr);
    ASSERT_NE(nullptr, edit);
    // The procedure is saved here so the test can check that UnsubclassWindow restores this exact
    // value.
    const LONG_PTR original = ::GetWindowLongPtrW(edit, GWLP_WNDPROC);
    CharCounter counter;
    // The edit was created with kEditId as its child id, which is how SubclassDlgItem finds it
    // under parent.
    ASSERT_TRUE(counter.SubclassDlgItem(kEditId, &parent));
    EXPECT_FALSE(CharCounter().SubclassDlgItem(kEditId + 1, &parent)) << "no such control";
    ::SendMessageW(edit, WM_CHAR, L'q', 1);
    ::SendMessageW(edit, WM_CHAR, L'7', 1);
    EXPECT_EQ(2, counter.chars);
    CString text;
    counter.GetWindowText(text);
    EXPECT_EQ(CString(L"q7"), text);
    // UnsubclassWindow returns the detached HWND and puts back the control's original window
    // procedure.
    EXPECT_EQ(edit, counter.UnsubclassWindow());
    EXPECT_EQ(original, ::GetWindowLongPtrW(edit, GWLP_WNDPROC));
    ASSERT_TRUE(counter.SubclassWindow(edit));
    // Destroying the parent also destroys the subclassed child edit, and that child destruction
    // detaches the CWnd.
    parent.DestroyWindow();
    EXPECT_EQ(nullptr, counter.m_hWnd) << "the control's destruction released the CWnd";
}

TEST(RegisterWndClass, SameArgumentsSameClass)
{
    const LPCWSTR a = AfxRegisterWndClass(CS_DBLCLKS);
    const LPCWSTR b = AfxRegisterWndClass(CS_DBLCLKS);
    // A different style and cursor must produce a different class name, while identical arguments
    // produce the same one.
    const LPCWSTR c = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW, ::LoadCursorW(nullptr, IDC_ARROW));
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(std::wstring(a), std::wstring(b));
    EXPECT_NE(std::wstring(a), std::wstring(c));
    WNDCLASSW info{};
    // Reading the class back confirms the style bits were actually registered, not just encoded in
    // the name.
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), c, &info));
    EXPECT_EQ(static_cast<UINT>(CS_DBLCLKS | CS_HREDRAW), info.style);
}

} // namespace
