// The file browser's property pages.
#include "pages/torbel_pages.h"

#include "dialog_helpers.h"
#include "host_font.h"
#include "torbel_editor_resource.h"

namespace {

// These limits serve as both the spin-control ranges and the validation bounds of the six layout
// fields.
constexpr int kMinLayout = 1;
constexpr int kMaxLayout = 500;

// Keys that end the sheet are kept inside the page.
bool IsEscapeDown(const MSG *msg)
{
    return msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE;
}

// When saving, a value outside 1 to 500 fails validation. MFC then stops the exchange at this
// field, and UpdateData(TRUE) returns FALSE.
void ExchangeLayout(CDataExchange *dx, int id, int &value)
{
    DDX_Text(dx, id, value);
    DDV_MinMaxInt(dx, value, kMinLayout, kMaxLayout);
}

} // namespace

void TorbelPage::SetObjRecord(DrawObjDllRecord *record)
{
    m_pRecord = record;
    // Without a record, the interface is null too.
    m_pQoviSet = record != nullptr ? record->m_pQoviSet : nullptr;
}

BOOL TorbelPage::PreTranslateMessage(MSG *msg)
{
    // The page's dialog handling presses its default button (IDOK when it has
    // none, which is OnOK) or the focused push button, or leaves the key to a
    // control that wants it.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && ::IsDialogMessageW(m_hWnd, msg))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

// ---- CDemoPage1 ----

BEGIN_MESSAGE_MAP(CDemoPage1, TorbelPage)
ON_MESSAGE(WM_OWNERSHEET_CHECK, &CDemoPage1::OnSheetCheck)
ON_BN_CLICKED(IDC_TORBEL_TITLE_FONT, &CDemoPage1::OnTitleFont)
ON_BN_CLICKED(IDC_TORBEL_FILE_FONT, &CDemoPage1::OnFileFont)
ON_BN_CLICKED(IDC_TORBEL_ICON_FONT, &CDemoPage1::OnIconFont)
ON_BN_CLICKED(IDC_TORBEL_DETAILS, &CDemoPage1::OnViewMode)
ON_BN_CLICKED(IDC_TORBEL_ICONS, &CDemoPage1::OnViewMode)
END_MESSAGE_MAP()

CDemoPage1::CDemoPage1()
    : TorbelPage(IDD_TORBEL_APPEARANCE), m_captions{{nullptr, IDC_TORBEL_NAME_TITLE, &m_strNameTitle, false},
                                                    {nullptr, IDC_TORBEL_DATE_TITLE, &m_strDateTitle, false},
                                                    {nullptr, IDC_TORBEL_SIZE_TITLE, &m_strSizeTitle, false}}
{
}

// Fonts and units are released through the interface only if SetObjRecord succeeded; without an
// interface, nothing is released here.
CDemoPage1::~CDemoPage1()
{
    if (m_pQoviSet == nullptr)
        return;
    ReleaseHostFonts(m_pQoviSet, {&m_pFontTitle, &m_pFontFile, &m_pFontIcon});
    for (IMulLangSetUnit **unit : {&m_pUnitName, &m_pUnitDate, &m_pUnitSize})
        if (*unit != nullptr)
            m_pQoviSet->ReleaseMulLangUnit(unit);
}

BOOL CDemoPage1::SetObjRecord(DrawObjDllRecord *record)
{
    // A second call is refused, so the fonts and units are created only once per page.
    if (record == nullptr || record->m_pQoviSet == nullptr || m_pQoviSet != nullptr)
        return FALSE;
    TorbelPage::SetObjRecord(record);
    for (IDesignFont **font : {&m_pFontTitle, &m_pFontFile, &m_pFontIcon})
        if (!m_pQoviSet->CreateFontObj(font))
            *font = nullptr;
    for (IMulLangSetUnit **unit : {&m_pUnitName, &m_pUnitDate, &m_pUnitSize})
        if (!m_pQoviSet->CreateMulLangUnit(unit))
            *unit = nullptr;
    // The constructor left the caption units null; they are filled in here, after creation.
    m_captions[0].unit = m_pUnitName;
    m_captions[1].unit = m_pUnitDate;
    m_captions[2].unit = m_pUnitSize;
    return TRUE;
}

BOOL CDemoPage1::OnInitDialog()
{
    // CDialog::OnInitDialog already runs the first data exchange, before the spin ranges, pickers
    // and caption edits below exist.
    CDialog::OnInitDialog();
    if (m_pRecord == nullptr || m_pQoviSet == nullptr)
        return FALSE;
    // The spin ranges match the validation bounds of ExchangeLayout.
    for (int id : {IDC_TORBEL_TITLE_HEIGHT_SPIN, IDC_TORBEL_NAME_WIDTH_SPIN, IDC_TORBEL_DATE_WIDTH_SPIN,
                   IDC_TORBEL_SIZE_WIDTH_SPIN, IDC_TORBEL_ROW_HEIGHT_SPIN, IDC_TORBEL_ICON_SIZE_SPIN})
        ::SendDlgItemMessageW(m_hWnd, id, UDM_SETRANGE32, kMinLayout, kMaxLayout);
    ShowViewMode(m_nViewMode != 0);

    // The pickers start from the copied colours and enable flags; the text colours are always
    // enabled.
    m_selBack.SetColor(m_crBack, m_bBack, OWNERSEL_FILL);
    m_selTitleBar.SetColor(m_crTitleBar, m_bTitleBar, OWNERSEL_FILL);
    m_selBorder.SetColor(m_crBorder, m_bShowBorder, OWNERSEL_BORDER);
    m_selSelect.SetColor(m_crSelect, m_bSelect, OWNERSEL_FILL);
    m_selTitleText.SetColor(m_crTitleText, 1, OWNERSEL_PLAIN);
    m_selFileText.SetColor(m_crFileText, 1, OWNERSEL_PLAIN);
    m_selIconText.SetColor(m_crIconText, 1, OWNERSEL_PLAIN);
    const struct {
        COwnerSelColor &picker;
        int id;
    } pickers[] = {{m_selBack, IDC_TORBEL_BACK},
                   {m_selTitleBar, IDC_TORBEL_TITLE_BAR},
                   {m_selBorder, IDC_TORBEL_BORDER},
                   {m_selSelect, IDC_TORBEL_SELECT},
                   {m_selTitleText, IDC_TORBEL_TITLE_TEXT},
                   {m_selFileText, IDC_TORBEL_FILE_TEXT},
                   {m_selIconText, IDC_TORBEL_ICON_TEXT}};
    for (const auto &p : pickers)
        p.picker.SubclassDlgItem(p.id, this);

    for (Caption &caption : m_captions)
        AttachUnit(caption);
    // The units that took over their edits show the captions now.
    UpdateData(FALSE);

    m_selBorderLine.SetLine(m_logBorderPen.lopnWidth.x, m_logBorderPen.lopnStyle);
    m_selBorderLine.SubclassDlgItem(IDC_TORBEL_BORDER_LINE, this);

    // The font bitmap goes only on the header-font button.
    if (m_bmpFont.LoadBitmap(IDB_TORBEL_FONT)) {
        ScaleBitmap(&m_bmpFont, -1, -1);
        ::SendDlgItemMessageW(m_hWnd, IDC_TORBEL_TITLE_FONT, BM_SETIMAGE, IMAGE_BITMAP,
                              reinterpret_cast<LPARAM>(m_bmpFont.GetSafeHandle()));
    }
    return TRUE;
}

// hasWindow becomes true only when the unit made its edit window and the dialog control exists.
// Otherwise the dialog's own edit stays in use.
void CDemoPage1::AttachUnit(Caption &caption)
{
    caption.hasWindow = false;
    if (caption.unit == nullptr)
        return;
    CWnd *edit = caption.unit->CreateEditWnd(this, CRect(0, 0, 0, 0), 0);
    CWnd *control = GetDlgItem(caption.id);
    if (edit == nullptr || edit->m_hWnd == nullptr || control == nullptr)
        return;
    // The unit's edit takes the dialog control's place, id and tab position.
    CRect place;
    control->GetWindowRect(&place);
    ScreenToClient(&place);
    ::SetWindowLongPtrW(control->m_hWnd, GWLP_ID, 0);
    control->ShowWindow(SW_HIDE);
    ::SetWindowLongPtrW(edit->m_hWnd, GWLP_ID, caption.id);
    ::SetWindowPos(edit->m_hWnd, control->m_hWnd, place.left, place.top, place.Width(), place.Height(), SWP_SHOWWINDOW);
    caption.hasWindow = true;
}

void CDemoPage1::ExchangeCaption(CDataExchange *dx, const Caption &caption)
{
    // A unit without a window has nothing to show the caption in: the page's
    // own edit holds the stored text as it is.
    if (caption.hasWindow)
        caption.unit->ExchangeText(dx, caption.id, caption.text, caption.unit->GetLanguageFlag());
    else
        DDX_Text(dx, caption.id, *caption.text);
}

// On a save, a failed layout field stops the exchange there, so fields after it are not read.
void CDemoPage1::DoDataExchange(CDataExchange *dx)
{
    for (const Caption &caption : m_captions)
        ExchangeCaption(dx, caption);
    // The border line is read back only when its picker window exists, which is after
    // OnInitDialog.
    if (dx->m_bSaveAndValidate && m_selBorderLine.m_hWnd != nullptr) {
        m_logBorderPen.lopnWidth.x = m_selBorderLine.GetLineWidth();
        m_logBorderPen.lopnStyle = static_cast<UINT>(m_selBorderLine.GetLineStyle());
    }
    ExchangeLayout(dx, IDC_TORBEL_TITLE_HEIGHT, m_nTitleHeight);
    ExchangeLayout(dx, IDC_TORBEL_NAME_WIDTH, m_nNameWidth);
    ExchangeLayout(dx, IDC_TORBEL_DATE_WIDTH, m_nDateWidth);
    ExchangeLayout(dx, IDC_TORBEL_SIZE_WIDTH, m_nSizeWidth);
    ExchangeLayout(dx, IDC_TORBEL_ROW_HEIGHT, m_nRowHeight);
    ExchangeLayout(dx, IDC_TORBEL_ICON_SIZE, m_nIconSize);
    // The radio group starts at the details button: 0 is details and 1 is icons, matching the view
    // mode the preview tests.
    DDX_Radio(dx, IDC_TORBEL_DETAILS, m_nViewMode);
    DDX_Check(dx, IDC_TORBEL_VSCROLL, m_bVScroll);
    DDX_Check(dx, IDC_TORBEL_HSCROLL, m_bHScroll);
    DDX_Control(dx, IDC_TORBEL_DETAILS, m_btnDetails);
    DDX_Control(dx, IDC_TORBEL_HSCROLL, m_btnHScroll);
}

// Copies every picker's colour, enable flag and the border line into the members, whichever picker
// changed.
void CDemoPage1::TakePickerValues()
{
    m_crBack = m_selBack.GetColor();
    m_bBack = m_selBack.HasColor();
    m_crTitleBar = m_selTitleBar.GetColor();
    m_bTitleBar = m_selTitleBar.HasColor();
    m_crBorder = m_selBorder.GetColor();
    m_bShowBorder = m_selBorder.HasColor();
    m_crSelect = m_selSelect.GetColor();
    m_bSelect = m_selSelect.HasColor();
    m_crTitleText = m_selTitleText.GetColor();
    m_crFileText = m_selFileText.GetColor();
    m_crIconText = m_selIconText.GetColor();
    m_logBorderPen.lopnWidth.x = m_selBorderLine.GetLineWidth();
    m_logBorderPen.lopnStyle = static_cast<UINT>(m_selBorderLine.GetLineStyle());
}

BOOL CDemoPage1::PreTranslateMessage(MSG *msg)
{
    // The picker's change notice is taken from the page's own window; the message still goes on to
    // the checks below.
    if (msg->hwnd == m_hWnd && msg->message == WM_OWNERSEL_CHANGED)
        TakePickerValues();
    // Escape is swallowed here, so it does not cancel the sheet from inside the page.
    if (IsEscapeDown(msg))
        return TRUE;
    return TorbelPage::PreTranslateMessage(msg);
}

// Returning 0 keeps the sheet open when validation fails. Otherwise the controls are refreshed
// from the checked values and 1 is returned.
LRESULT CDemoPage1::OnSheetCheck(WPARAM, LPARAM)
{
    if (!UpdateData(TRUE))
        return 0;
    UpdateData(FALSE);
    return 1;
}

void CDemoPage1::EditFont(IDesignFont *font)
{
    // A font object that could not be made leaves its button doing nothing.
    if (font != nullptr)
        font->EditFont(0);
}

void CDemoPage1::OnTitleFont()
{
    EditFont(m_pFontTitle);
}
void CDemoPage1::OnFileFont()
{
    EditFont(m_pFontFile);
}
void CDemoPage1::OnIconFont()
{
    EditFont(m_pFontIcon);
}

// Both radio buttons land here; the state is read from the icons button.
void CDemoPage1::OnViewMode()
{
    ShowViewMode(IsDlgButtonChecked(IDC_TORBEL_ICONS) != 0);
}

// The icon view disables and clears the horizontal bar. The details view only enables it again and
// leaves its check as it was. If the control is missing, nothing changes.
void CDemoPage1::ShowViewMode(bool icons)
{
    CWnd *horizontal = GetDlgItem(IDC_TORBEL_HSCROLL);
    if (horizontal == nullptr)
        return;
    horizontal->EnableWindow(icons ? FALSE : TRUE);
    if (icons) {
        m_bHScroll = 0;
        CheckDlgButton(IDC_TORBEL_HSCROLL, BST_UNCHECKED);
    }
}

// ---- DisplayFormatDlg ----

BEGIN_MESSAGE_MAP(DisplayFormatDlg, TorbelPage)
ON_MESSAGE(WM_OWNERSHEET_CHECK, &DisplayFormatDlg::OnSheetCheck)
ON_BN_CLICKED(IDC_TORBEL_PICK_FOLDER, &DisplayFormatDlg::OnPickFolder)
ON_BN_CLICKED(IDC_TORBEL_PICK_NAME, &DisplayFormatDlg::OnPickName)
ON_BN_CLICKED(IDC_TORBEL_PICK_PATH, &DisplayFormatDlg::OnPickPath)
END_MESSAGE_MAP()

DisplayFormatDlg::DisplayFormatDlg() : TorbelPage(IDD_TORBEL_FILES) {}

BOOL DisplayFormatDlg::OnInitDialog()
{
    // The filter's choices, in the order of m_nFileType, before the data
    // exchange selects one.
    if (CWnd *filter = GetDlgItem(IDC_TORBEL_FILE_TYPE)) {
        for (const wchar_t *item : {L"全部文件(*.*)", L"Comma Separated Values（*.csv）",
                                    L"图像(*.bmp,*.jpg,*.gif,*.png,*.svg)", L"PDF文件格式(*.pdf)"})
            filter->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    return CDialog::OnInitDialog();
}

void DisplayFormatDlg::DoDataExchange(CDataExchange *dx)
{
    DDX_Control(dx, IDC_TORBEL_SHOW_USB, m_btnUsb);
    DDX_Check(dx, IDC_TORBEL_SHOW_USB, m_bShowUsb);
    DDX_Control(dx, IDC_TORBEL_SHOW_USER, m_btnUser);
    DDX_Check(dx, IDC_TORBEL_SHOW_USER, m_bShowUser);
    // A stored filter the list does not offer stays as it is unless another
    // one is chosen.
    int fileType = m_nFileType;
    // With no selection, the save reads -1: a stored filter of 7, which selects nothing in the
    // four-item list, is kept as 7.
    DDX_CBIndex(dx, IDC_TORBEL_FILE_TYPE, fileType);
    if (fileType >= 0)
        m_nFileType = fileType;
    DDX_Text(dx, IDC_TORBEL_OUT_FOLDER, m_outFolder.m_strOutVar);
    DDX_Text(dx, IDC_TORBEL_OUT_NAME, m_outName.m_strOutVar);
    DDX_Text(dx, IDC_TORBEL_OUT_PATH, m_outPath.m_strOutVar);
}

BOOL DisplayFormatDlg::PreTranslateMessage(MSG *msg)
{
    if (IsEscapeDown(msg))
        return TRUE;
    return TorbelPage::PreTranslateMessage(msg);
}

// The controls are read first, and a failed validation stops the pick. A cancelled pick, or one
// that empties a non-empty name, puts the previous name back before the controls are refreshed.
void DisplayFormatDlg::PickOutput(CString &name)
{
    if (m_pQoviSet == nullptr || !UpdateData(TRUE))
        return;
    const CString before = name;
    const BOOL picked = m_pQoviSet->SelectVariable(&name, 0, 0, kQoviVarText, 0, 0);
    if (!picked || (name.IsEmpty() && !before.IsEmpty()))
        name = before;
    UpdateData(FALSE);
}

void DisplayFormatDlg::OnPickFolder()
{
    PickOutput(m_outFolder.m_strOutVar);
}
void DisplayFormatDlg::OnPickName()
{
    PickOutput(m_outName.m_strOutVar);
}
void DisplayFormatDlg::OnPickPath()
{
    PickOutput(m_outPath.m_strOutVar);
}

// Each non-empty output name is checked as a text variable; a non-zero result keeps the sheet
// open. Empty names pass, and without an interface nothing is checked.
LRESULT DisplayFormatDlg::OnSheetCheck(WPARAM, LPARAM)
{
    if (!UpdateData(TRUE))
        return 0;
    if (m_pQoviSet != nullptr) {
        for (const TorbelOutput *output : {&m_outFolder, &m_outName, &m_outPath})
            if (!output->m_strOutVar.IsEmpty() &&
                m_pQoviSet->CheckExpression(output->m_strOutVar, this, kQoviVarText, 0, 0, 0, 0, 0) != 0)
                return 0;
    }
    UpdateData(FALSE);
    return 1;
}

// ---- Demopage2 ----

BEGIN_MESSAGE_MAP(Demopage2, TorbelPage)
ON_MESSAGE(WM_OWNERSHEET_CHECK, &Demopage2::OnSheetCheck)
ON_BN_CLICKED(IDC_TORBEL_PICK_VARIABLE, &Demopage2::OnPickVariable)
END_MESSAGE_MAP()

Demopage2::Demopage2() : TorbelPage(IDD_TORBEL_VISIBILITY) {}

void Demopage2::DoDataExchange(CDataExchange *dx)
{
    DDX_Text(dx, IDC_TORBEL_VISIBLE_EXPR, m_strVisibleExpr);
    // Radio group from the shown button: 0 shown, 1 hidden.
    DDX_Radio(dx, IDC_TORBEL_SHOWN, m_nVisibleMode);
}

void Demopage2::OnPickVariable()
{
    if (m_pQoviSet == nullptr || !UpdateData(TRUE))
        return;
    const CString before = m_strVisibleExpr;
    CString picked = m_strVisibleExpr;
    // The picked name is added to the end of the expression.
    m_strVisibleExpr = m_pQoviSet->SelectVariable(&picked, 1, 2, 0, 0, 0) ? before + picked : before;
    UpdateData(FALSE);
}

LRESULT Demopage2::OnSheetCheck(WPARAM, LPARAM)
{
    if (!UpdateData(TRUE))
        return 0;
    // An empty expression, or a page without an interface, is accepted as it is.
    if (m_strVisibleExpr.IsEmpty() || m_pQoviSet == nullptr)
        return 1;
    // The compiled bytes go into a throwaway buffer; only whether compiling succeeds decides the
    // result.
    CByteArray scratch;
    return m_pQoviSet->CompileExpression(m_strVisibleExpr, &scratch, 2) ? 1 : 0;
}
