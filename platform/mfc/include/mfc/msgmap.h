/*
 * Builds per-class message tables from macros and links them into a chain a dispatcher can walk.
 * BEGIN_MESSAGE_MAP and END_MESSAGE_MAP define a class's static GetThisMessageMap, which returns a
 * function-local AFX_MSGMAP holding a null-terminated entry array and a pointer to the base
 * class's GetThisMessageMap. The virtual GetMessageMap lets a CCmdTarget pointer reach the most
 * derived table first. Each entry's adapter is a captureless lambda that casts the target back to
 * the declaring class, unpacks wParam and lParam, calls the member handler and reports the message
 * handled.
 */
#pragma once
// CCmdTarget and message maps. A class declares DECLARE_MESSAGE_MAP() and
// defines its table between BEGIN_MESSAGE_MAP(Class, Base) and
// END_MESSAGE_MAP(). The table is searched from the class up through its
// bases; the first entry that matches handles the message.
//
// Each entry carries a small adapter (a captureless lambda) that unpacks
// wParam and lParam into the handler's MFC signature, so a handler is an
// ordinary member function:
//   ON_WM_PAINT()                      void OnPaint()
//   ON_BN_CLICKED(id, &C::OnX)         void OnX()
//   ON_NOTIFY(code, id, &C::OnX)       void OnX(NMHDR*, LRESULT*)
//   ON_MESSAGE(message, &C::OnX)       LRESULT OnX(WPARAM, LPARAM)
//   ON_CONTROL(code, id, &C::OnX)      void OnX()
//   ON_COMMAND(id, &C::OnX)            void OnX()
#include "../afx.h"

// Forward declarations are enough here because only the macro bodies use these classes' members,
// and those bodies compile where a map is expanded; that source must see the full definitions.
class CCmdTarget;
class CWnd;
class CDC;
class CScrollBar;

// Answers true when the entry handled the message, with its result.
using AfxMsgAdapter = bool (*)(CCmdTarget *target, WPARAM wParam, LPARAM lParam, LRESULT &result);

// One row of a class's table; the all-zero row written by END_MESSAGE_MAP marks the end.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage; // the window message; WM_COMMAND and WM_NOTIFY entries also match code and id
    // Notification code for WM_COMMAND and WM_NOTIFY rows; ON_COMMAND and every window-message
    // macro store 0.
    UINT nCode;
    UINT nID;
    // Every macro in this header sets this equal to nID, so each row covers a single id;
    // window-message rows use 0 for both.
    UINT nLastID;
    AfxMsgAdapter pfn; // null ends the table
};

// Holds a getter for the base map rather than the map itself, so the base's function-local static
// is built on first call and no cross-file static initialization order matters.
struct AFX_MSGMAP {
    const AFX_MSGMAP *(*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY *lpEntries;
};

// Root of every chain. Derived classes redeclare both map functions through DECLARE_MESSAGE_MAP.
class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Runs the first entry of the class chain that matches; FALSE when none does.
    BOOL DispatchMessageMap(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam, LRESULT *result);
    // WM_COMMAND entries of this id and notification code.
    virtual BOOL OnCmdMsg(UINT id, int code);

protected:
    // Static so END_MESSAGE_MAP can store &TheBaseClass::GetThisMessageMap; protected so derived
    // map definitions can name it.
    static const AFX_MSGMAP *GetThisMessageMap();
    // Virtual so dispatch through a base pointer starts at the object's own class table.
    virtual const AFX_MSGMAP *GetMessageMap() const;
};

// Leaves the class in protected access, so members declared after it without a specifier are
// protected. The override requires the class to derive from CCmdTarget.
#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    static const AFX_MSGMAP *GetThisMessageMap();                                                                      \
    const AFX_MSGMAP *GetMessageMap() const override;

// Opens GetThisMessageMap and leaves the entry array open. The ThisClass and TheBaseClass typedefs
// are what QOVI_MSG_ENTRY and END_MESSAGE_MAP name, so entries only compile between this pair.
// baseClass must be the class whose table should be searched next.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const AFX_MSGMAP *theClass::GetMessageMap() const                                                                  \
    {                                                                                                                  \
        return GetThisMessageMap();                                                                                    \
    }                                                                                                                  \
    const AFX_MSGMAP *theClass::GetThisMessageMap()                                                                    \
    {                                                                                                                  \
        typedef theClass ThisClass;                                                                                    \
        typedef baseClass TheBaseClass;                                                                                \
        static const AFX_MSGMAP_ENTRY entries[] = {

// Closes the array with the null-adapter row, then builds the map once. For class D declared with
// BEGIN_MESSAGE_MAP(D, B), messageMap is {&B::GetThisMessageMap, &entries[0]}, so a search of D
// continues into B's rows.
#define END_MESSAGE_MAP()                                                                                              \
    {                                                                                                                  \
        0, 0, 0, 0, nullptr                                                                                            \
    }                                                                                                                  \
    }                                                                                                                  \
    ;                                                                                                                  \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &entries[0]};                              \
    return &messageMap;                                                                                                \
    }

// The lambda has no captures, so it converts to AfxMsgAdapter. The static_cast assumes the target
// is a ThisClass, which holds when the row is reached through that object's own map. The void
// casts silence unused-parameter warnings. Every row returns true after its body, so a handler
// cannot decline a message. Bodies without a qoviResult assignment leave the result as the caller
// set it.
#define QOVI_MSG_ENTRY(message, code, id, lastId, body)                                                                \
    {message, code, id, lastId,                                                                                        \
     [](CCmdTarget *qoviTarget, WPARAM wParam, LPARAM lParam, LRESULT &qoviResult) -> bool {                           \
         ThisClass *self = static_cast<ThisClass *>(qoviTarget);                                                       \
         (void)self, (void)wParam, (void)lParam, (void)qoviResult;                                                     \
         body;                                                                                                         \
         return true;                                                                                                  \
     }},

// The short casts sign-extend each 16-bit half, so a coordinate word of 0xFFFB gives x = -5 rather
// than 65531.
#define QOVI_POINT_OF(lParam) CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)))

// Commands and control notifications.
#define ON_COMMAND(id, memberFxn) QOVI_MSG_ENTRY(WM_COMMAND, 0, id, id, (self->*(memberFxn))())
// Matches a WM_COMMAND whose notification code equals code and whose id equals id; the handler
// takes no arguments.
#define ON_CONTROL(code, id, memberFxn) QOVI_MSG_ENTRY(WM_COMMAND, code, id, id, (self->*(memberFxn))())
// These wrappers differ from ON_CONTROL only in the fixed notification code.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
// Notification codes are often negative ints; the cast wraps them, so -2 is stored as 0xFFFFFFFE.
// The handler writes its answer through the pointer into the entry's result.
#define ON_NOTIFY(code, id, memberFxn)                                                                                 \
    QOVI_MSG_ENTRY(WM_NOTIFY, static_cast<UINT>(code), id, id,                                                         \
                   (self->*(memberFxn))(reinterpret_cast<NMHDR *>(lParam), &qoviResult))
// Code and id are 0; the handler's LRESULT becomes the message result unchanged.
#define ON_MESSAGE(message, memberFxn)                                                                                 \
    QOVI_MSG_ENTRY(message, 0, 0, 0, qoviResult = (self->*(memberFxn))(wParam, lParam))

// Window messages, each with MFC's handler name and signature.
#define ON_WM_CREATE()                                                                                                 \
    QOVI_MSG_ENTRY(WM_CREATE, 0, 0, 0, qoviResult = self->OnCreate(reinterpret_cast<LPCREATESTRUCTW>(lParam)))
// Void handlers such as this one leave the result untouched.
#define ON_WM_DESTROY() QOVI_MSG_ENTRY(WM_DESTROY, 0, 0, 0, self->OnDestroy())
#define ON_WM_CLOSE() QOVI_MSG_ENTRY(WM_CLOSE, 0, 0, 0, self->OnClose())
#define ON_WM_PAINT() QOVI_MSG_ENTRY(WM_PAINT, 0, 0, 0, self->OnPaint())
// The device context arrives in wParam and is wrapped by CDC::FromHandle; the handler's BOOL
// becomes the result.
#define ON_WM_ERASEBKGND()                                                                                             \
    QOVI_MSG_ENTRY(WM_ERASEBKGND, 0, 0, 0,                                                                             \
                   qoviResult = self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam))))
// Width and height come from the unsigned low and high words of lParam, so each lies in 0 to
// 65535.
#define ON_WM_SIZE()                                                                                                   \
    QOVI_MSG_ENTRY(WM_SIZE, 0, 0, 0, self->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_SHOWWINDOW()                                                                                             \
    QOVI_MSG_ENTRY(WM_SHOWWINDOW, 0, 0, 0, self->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)))
// wParam carries the timer id given to SetTimer.
#define ON_WM_TIMER() QOVI_MSG_ENTRY(WM_TIMER, 0, 0, 0, self->OnTimer(static_cast<UINT_PTR>(wParam)))
// The window losing focus comes from wParam through CWnd::FromHandle, so a window without its own
// CWnd arrives as a temporary wrapper.
#define ON_WM_SETFOCUS()                                                                                               \
    QOVI_MSG_ENTRY(WM_SETFOCUS, 0, 0, 0, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))
#define ON_WM_KILLFOCUS()                                                                                              \
    QOVI_MSG_ENTRY(WM_KILLFOCUS, 0, 0, 0, self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))
// lParam's low word is the hit-test code and its high word the mouse message; the BOOL answer
// becomes the result.
#define ON_WM_SETCURSOR()                                                                                              \
    QOVI_MSG_ENTRY(WM_SETCURSOR, 0, 0, 0,                                                                              \
                   qoviResult = self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam),    \
                                                  HIWORD(lParam)))
// The UINT the handler returns becomes the dialog code result.
#define ON_WM_GETDLGCODE() QOVI_MSG_ENTRY(WM_GETDLGCODE, 0, 0, 0, qoviResult = self->OnGetDlgCode())
// Shared by the four key entries, so each handler takes the key from wParam, the repeat count from
// lParam's low word and the remaining flag bits from its high word.
#define QOVI_ON_KEY(message, handler)                                                                                  \
    QOVI_MSG_ENTRY(message, 0, 0, 0, self->handler(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_KEYDOWN() QOVI_ON_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() QOVI_ON_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() QOVI_ON_KEY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() QOVI_ON_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
// Shared by the mouse entries: wParam carries the button and modifier flags, lParam the
// client-area point.
#define QOVI_ON_MOUSE(message, handler)                                                                                \
    QOVI_MSG_ENTRY(message, 0, 0, 0, self->handler(static_cast<UINT>(wParam), QOVI_POINT_OF(lParam)))
#define ON_WM_MOUSEMOVE() QOVI_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() QOVI_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() QOVI_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() QOVI_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() QOVI_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() QOVI_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
// LOWORD(wParam) is the scroll request; lParam is the scroll bar control's handle, passed through
// CWnd::FromHandle.
#define QOVI_ON_SCROLL(message, handler)                                                                               \
    QOVI_MSG_ENTRY(message, 0, 0, 0,                                                                                   \
                   self->handler(LOWORD(wParam), static_cast<short>(HIWORD(wParam)),                                   \
                                 reinterpret_cast<CScrollBar *>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)))))
// Both directions use the same unpacking and differ only in message and handler name.
#define ON_WM_HSCROLL() QOVI_ON_SCROLL(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() QOVI_ON_SCROLL(WM_VSCROLL, OnVScroll)
// All control-colour messages reach the one OnCtlColor, so kind tells it which message arrived;
// the returned HBRUSH becomes the result.
#define QOVI_ON_CTLCOLOR(message, kind)                                                                                \
    QOVI_MSG_ENTRY(                                                                                                    \
        message, 0, 0, 0,                                                                                              \
        qoviResult = reinterpret_cast<LRESULT>(self->OnCtlColor(                                                       \
            CDC::FromHandle(reinterpret_cast<HDC>(wParam)), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), kind)))
// Expands to five table rows, one per listed WM_CTLCOLOR message; the other control-colour
// messages get no row from this macro.
#define ON_WM_CTLCOLOR()                                                                                               \
    QOVI_ON_CTLCOLOR(WM_CTLCOLORSTATIC, CTLCOLOR_STATIC)                                                               \
    QOVI_ON_CTLCOLOR(WM_CTLCOLOREDIT, CTLCOLOR_EDIT)                                                                   \
    QOVI_ON_CTLCOLOR(WM_CTLCOLORBTN, CTLCOLOR_BTN)                                                                     \
    QOVI_ON_CTLCOLOR(WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX)                                                             \
    QOVI_ON_CTLCOLOR(WM_CTLCOLORDLG, CTLCOLOR_DLG)
