#pragma once
// CDialog and data exchange.
//
// DoModal runs the dialog in its own modal loop: each message is offered to
// PreTranslateMessage of its window and then of each parent up to the
// dialog (AfxWalkPreTranslateTree), then to IsDialogMessage of the dialog,
// and only then translated and dispatched. EndDialog ends the loop. Create
// makes a modeless dialog (for example a page inside another dialog), whose
// messages reach it through the loop that runs at the time.
//
// Templates come from AfxGetResourceHandle(). WM_INITDIALOG calls
// OnInitDialog, whose default exchanges the data into the controls.
#include "wnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd *parent = nullptr);
    explicit CDialog(LPCWSTR templateName, CWnd *parent = nullptr);

    // A modeless dialog from the template; FALSE when it cannot be made.
    BOOL Create(UINT templateId, CWnd *parent = nullptr);
    BOOL Create(LPCWSTR templateName, CWnd *parent = nullptr);

    // IDOK, IDCANCEL or what EndDialog gave; -1 when the dialog cannot be made.
    virtual INT_PTR DoModal();
    void EndDialog(int result);

    virtual BOOL OnInitDialog();

    void MapDialogRect(LPRECT rect) const;
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd *control);
    void SetDefID(UINT id);
    DWORD GetDefID() const;

    LPCWSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;
    CWnd *m_pParentWnd = nullptr;

protected:
    // IDOK and IDCANCEL: exchange the data back (OK only) and end the dialog.
    virtual void OnOK();
    virtual void OnCancel();
    BOOL OnCmdMsg(UINT id, int code) override;

private:
    HWND CreateFromTemplate(HWND parent);
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    bool m_continueModal = false;
    int m_modalResult = -1;
};

// The state of one UpdateData run.
class CDataExchange {
public:
    CDataExchange(CWnd *dialog, BOOL saveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd *m_pDlgWnd;
    // The control of the last routine, where Fail puts the focus back.
    UINT m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;

    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Puts the focus back on the last control (its text selected when it is
    // an edit) and throws CUserException.
    [[noreturn]] void Fail();
};

// Controls <-> members. Text that does not parse shows a message box and
// fails the exchange.
void DDX_Text(CDataExchange *dx, int id, CString &value);
void DDX_Text(CDataExchange *dx, int id, int &value);
void DDX_Text(CDataExchange *dx, int id, UINT &value);
void DDX_Text(CDataExchange *dx, int id, long &value);
void DDX_Text(CDataExchange *dx, int id, DWORD &value);
void DDX_Text(CDataExchange *dx, int id, short &value);
void DDX_Text(CDataExchange *dx, int id, BYTE &value);
void DDX_Text(CDataExchange *dx, int id, float &value);
void DDX_Text(CDataExchange *dx, int id, double &value);
void DDX_Control(CDataExchange *dx, int id, CWnd &control);
void DDX_Check(CDataExchange *dx, int id, int &value);
// The index of the checked button of the group that starts at id (-1: none).
void DDX_Radio(CDataExchange *dx, int id, int &value);
void DDX_CBIndex(CDataExchange *dx, int id, int &index);
void DDX_CBString(CDataExchange *dx, int id, CString &value);
void DDX_CBStringExact(CDataExchange *dx, int id, CString &value);

// Validation when saving: a value outside the range shows a message box and
// fails the exchange.
void DDV_MinMaxInt(CDataExchange *dx, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(CDataExchange *dx, UINT value, UINT minValue, UINT maxValue);
void DDV_MinMaxLong(CDataExchange *dx, long value, long minValue, long maxValue);
void DDV_MinMaxDWord(CDataExchange *dx, DWORD value, DWORD minValue, DWORD maxValue);
void DDV_MinMaxShort(CDataExchange *dx, short value, short minValue, short maxValue);
void DDV_MinMaxByte(CDataExchange *dx, BYTE value, BYTE minValue, BYTE maxValue);
void DDV_MinMaxFloat(CDataExchange *dx, float value, float minValue, float maxValue);
void DDV_MinMaxDouble(CDataExchange *dx, double value, double minValue, double maxValue);
// Saving: a longer text fails; loading: limits the edit control to count.
void DDV_MaxChars(CDataExchange *dx, const CString &value, int count);
