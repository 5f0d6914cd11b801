// CDrawPicPage2, the curve page: the curve type, the eight curves with their
// data sources, pens and output variables. The controls show the current
// curve; SaveCurve and LoadCurve move it between its record and them.
#include "pages/folvane_pages.h"

#include "dialog_helpers.h"
#include "resource.h"

#include <cmath>

namespace {

// The pen and output-variable controls of one curve. EnableCurveControls switches them together
// with the source radios, following the current curve's check box in the list.
const int kCurveControls[] = {IDC_CURVE_LINE,          IDC_CURVE_COLOR,    IDC_CURVE_OUTPUT_X,
                              IDC_CURVE_OUTPUT_X_PICK, IDC_CURVE_OUTPUT_Y, IDC_CURVE_OUTPUT_Y_PICK};

// Trims in place; true when the text is left empty.
bool Blank(CString &text)
{
    // Trim changes the caller's own string. Callers therefore leave record texts trimmed,
    // including every curve's output texts in SaveCurve.
    text.Trim();
    return text.IsEmpty();
}

// True only when every text is non-empty after trimming. For example, {"A", "  "} gives false.
bool AllGiven(std::initializer_list<CString *> texts)
{
    // The Blank call comes before && so every text is still trimmed after a blank one is found.
    // The other order would skip the rest.
    bool given = true;
    for (CString *text : texts)
        given = !Blank(*text) && given;
    return given;
}

} // namespace

// Both curve-type radios share OnCurveType, and the three source radios share OnSourceType. Tab
// clicks change nothing: only the source radio chooses the dialog shown.
BEGIN_MESSAGE_MAP(CDrawPicPage2, CDialog)
ON_MESSAGE(WM_OWNERSHEET_CHECK, &CDrawPicPage2::OnSheetCheck)
ON_BN_CLICKED(IDC_CURVE_TYPE_XY, &CDrawPicPage2::OnCurveType)
ON_BN_CLICKED(IDC_CURVE_TYPE_TREND, &CDrawPicPage2::OnCurveType)
ON_BN_CLICKED(IDC_CURVE_SOURCE_GROUP, &CDrawPicPage2::OnSourceType)
ON_BN_CLICKED(IDC_CURVE_SOURCE_CSV, &CDrawPicPage2::OnSourceType)
ON_BN_CLICKED(IDC_CURVE_SOURCE_STRING, &CDrawPicPage2::OnSourceType)
ON_LBN_SELCHANGE(IDC_CURVE_LIST, &CDrawPicPage2::OnCurveSelected)
ON_NOTIFY(TCN_SELCHANGE, IDC_CURVE_SOURCE_TABS, &CDrawPicPage2::OnTabChange)
ON_BN_CLICKED(IDC_CURVE_OUTPUT_X_PICK, &CDrawPicPage2::OnPickOutputX)
ON_BN_CLICKED(IDC_CURVE_OUTPUT_Y_PICK, &CDrawPicPage2::OnPickOutputY)
END_MESSAGE_MAP()

CDrawPicPage2::CDrawPicPage2() : CFolvaneDialog(IDD_PAGE_CURVE) {}

BOOL CDrawPicPage2::OnInitDialog()
{
    // Its DoDataExchange binds m_tabs and m_list, so they can only be used after this call.
    CDialog::OnInitDialog();
    m_tabs.InsertItem(0, L"GroupObject");
    m_tabs.InsertItem(1, L"CSVFile");
    m_tabs.InsertItem(2, L"CSVString");

    // List items get the font's absolute height plus one scaled pixel. For example, lfHeight -12
    // at scale 1.5 gives 13.5, truncated to 13. Without a font, the existing height is scaled
    // instead, so 16 at 1.25 gives 20.
    const double scale = GetDpiScale();
    LOGFONTW logFont{};
    if (CFont *font = GetFont(); font != nullptr && font->GetLogFont(&logFont) != 0)
        m_list.SetItemHeight(0, static_cast<UINT>(std::abs(logFont.lfHeight) + 1.0 * scale));
    else
        m_list.SetItemHeight(0, static_cast<UINT>(m_list.GetItemHeight(0) * scale));

    // The Tab order goes on into the data-source dialog shown.
    m_tabs.ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    // The source dialogs fill the tab's client area below a top band of 10 pixels times the scale,
    // which is 15 at 150%.
    CRect child;
    m_tabs.GetClientRect(&child);
    child.top += static_cast<int>(10 * scale);
    const struct {
        CDialog *dialog;
        UINT id;
    } sources[] = {{&m_groupDialog, IDD_SOURCE_GROUP},
                   {&m_csvDialog, IDD_SOURCE_CSV_FILE},
                   {&m_stringDialog, IDD_SOURCE_CSV_STRING}};
    // A dialog whose Create fails is skipped. Only the group dialog starts visible, which matches
    // tab 0 and source radio 0.
    for (const auto &source : sources) {
        source.dialog->Create(source.id, &m_tabs);
        if (source.dialog->m_hWnd == nullptr)
            continue;
        source.dialog->MoveWindow(&child);
        source.dialog->ShowWindow(source.dialog == &m_groupDialog ? SW_SHOW : SW_HIDE);
    }
    // Each source dialog gets the same object record as the page.
    m_groupDialog.SetObjRecord(m_pObjRecord);
    m_csvDialog.SetObjRecord(m_pObjRecord);
    m_stringDialog.SetObjRecord(m_pObjRecord);

    m_tabs.SetCurSel(0);
    m_penColor.SubclassDlgItem(IDC_CURVE_COLOR, this);
    m_penLine.SubclassDlgItem(IDC_CURVE_LINE, this);
    // This must come after the buttons are subclassed, because it loads curve 0's pen into them.
    FillCurveList();
    return TRUE;
}

// DDX_Radio stores the index within each group. The curve type is 0 for the XY radio, which
// IsCurveComplete treats as XY. The source is 0 group, 1 CSV, 2 string.
void CDrawPicPage2::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_CURVE_OUTPUT_X, m_strOutputX);
    DDX_Text(dx, IDC_CURVE_OUTPUT_Y, m_strOutputY);
    DDX_Control(dx, IDC_CURVE_SOURCE_TABS, m_tabs);
    DDX_Control(dx, IDC_CURVE_LIST, m_list);
    DDX_Radio(dx, IDC_CURVE_TYPE_XY, m_nCurveTypeRadio);
    DDX_Radio(dx, IDC_CURVE_SOURCE_GROUP, m_nSourceRadio);
}

// Copies each curve's name and check state into the list's own arrays, then shows curve 0. Only an
// m_bUse of exactly 1 shows as checked.
void CDrawPicPage2::FillCurveList()
{
    m_nCurveTypeRadio = m_nCurveType;
    CArray<int, int> *states = nullptr;
    CStringArray *texts = nullptr;
    // Both arrays are sized to kCurveCount so every index in the loop is in range.
    m_list.GetArrays(&states, &texts);
    states->SetSize(kCurveCount);
    texts->SetSize(kCurveCount);
    for (int i = 0; i < kCurveCount; ++i) {
        (*states)[i] = m_curves[i].m_bUse == 1 ? 1 : 0;
        (*texts)[i] = m_curves[i].m_strName;
    }
    m_list.RefillItems(FALSE);
    MakeCurrent(0);
    UpdateData(FALSE);
}

// This does not save the curve being left. Callers that keep edits call SaveCurve first, as
// OnCurveSelected does.
void CDrawPicPage2::MakeCurrent(int index)
{
    m_nCurrent = index;
    m_list.SetCurSel(index);
    LoadCurve(index);
}

// An index out of range returns TRUE and changes nothing. Otherwise the page and all three source
// dialogs are read, and the values go into the record even when a read fails. The result is TRUE
// only when every read succeeded.
BOOL CDrawPicPage2::SaveCurve(int index)
{
    if (index < 0 || index >= kCurveCount)
        return TRUE;
    bool taken = UpdateData(TRUE) != FALSE;
    // The && comes after the call so every dialog is read even after an earlier failure.
    for (CDialog *source : {static_cast<CDialog *>(&m_groupDialog), static_cast<CDialog *>(&m_csvDialog),
                            static_cast<CDialog *>(&m_stringDialog)})
        taken = source->UpdateData(TRUE) != FALSE && taken;
    _CURVE_PROP &curve = m_curves[index];
    curve.m_strOutputX = m_strOutputX;
    curve.m_strOutputY = m_strOutputY;
    // The flag is 1 when any curve, not just this one, has an X or Y output text.
    m_bOutputOn = 0;
    for (_CURVE_PROP &each : m_curves) {
        if (!Blank(each.m_strOutputX) || !Blank(each.m_strOutputY)) {
            m_bOutputOn = 1;
            break;
        }
    }
    // Only the colour and width.x are taken from the buttons. The record keeps its own pen style
    // and width.y.
    curve.m_logPen.lopnColor = m_penColor.GetColor();
    curve.m_logPen.lopnWidth.x = m_penLine.GetLineWidth();
    CArray<int, int> *states = nullptr;
    m_list.GetArrays(&states, nullptr);
    // The check state comes from the list, not from the record. An index past the state array
    // counts as unused.
    curve.m_bUse = index < states->GetSize() && (*states)[index] != 0 ? 1 : 0;
    curve.m_group = m_groupDialog.m_record;
    curve.m_csvFile = m_csvDialog.m_file;
    curve.m_csvTable = m_csvDialog.m_table;
    curve.m_csvString = m_stringDialog.m_record;
    curve.m_nSourceType = m_nSourceRadio;
    return taken ? TRUE : FALSE;
}

// All three dialogs get this curve's records, whatever its source type, so switching the source
// radio shows that curve's stored data for the other kind.
void CDrawPicPage2::LoadSources(const _CURVE_PROP &curve)
{
    m_groupDialog.SetCurveType(m_nCurveType);
    m_csvDialog.SetCurveType(m_nCurveType);
    m_stringDialog.SetCurveType(m_nCurveType);
    m_groupDialog.SetData(curve.m_group);
    m_csvDialog.SetData(curve.m_csvFile, curve.m_csvTable);
    m_stringDialog.SetData(curve.m_csvString);
}

// Fills the controls and source dialogs from the record, which is the reverse of SaveCurve. The
// list's check state decides whether the curve's controls are enabled.
void CDrawPicPage2::LoadCurve(int index)
{
    if (index < 0 || index >= kCurveCount)
        return;
    const _CURVE_PROP &curve = m_curves[index];
    m_penColor.SetColor(curve.m_logPen.lopnColor, 1, OWNERSEL_PLAIN);
    m_penLine.SetLine(curve.m_logPen.lopnWidth.x, static_cast<int>(curve.m_logPen.lopnStyle));
    // Values are stored even without a window. The repaint runs only when the button has one.
    if (m_penColor.m_hWnd != nullptr)
        m_penColor.Invalidate();
    if (m_penLine.m_hWnd != nullptr)
        m_penLine.Invalidate();
    m_strOutputX = curve.m_strOutputX;
    m_strOutputY = curve.m_strOutputY;
    CArray<int, int> *states = nullptr;
    m_list.GetArrays(&states, nullptr);
    EnableCurveControls(index < states->GetSize() && (*states)[index] != 0);
    LoadSources(curve);
    // The radio is set before ShowSourceDialog, which reads it to choose the visible dialog.
    m_nSourceRadio = curve.m_nSourceType;
    ShowSourceDialog();
    UpdateData(FALSE);
}

// Sets every curve back to default. Each becomes unused with the group source, empty records, a
// solid black pen of width 1 and no output variables.
void CDrawPicPage2::ResetCurves()
{
    for (int i = 0; i < kCurveCount; ++i) {
        _CURVE_PROP &curve = m_curves[i];
        curve.m_strName = DefaultCurveName(i);
        curve.m_bUse = 0;
        curve.m_nSourceType = 0;
        curve.m_group = _GROUP_OBJECT();
        curve.m_csvFile = _CSV_FILE();
        curve.m_csvTable = _CSV_TABLE();
        curve.m_csvString = _CSV_STRING();
        curve.m_logPen = LOGPEN{PS_SOLID, {1, 1}, RGB(0, 0, 0)};
        curve.m_strOutputX.Empty();
        curve.m_strOutputY.Empty();
    }
}

void CDrawPicPage2::EnableCurveControls(BOOL enable)
{
    const int radios[] = {IDC_CURVE_SOURCE_GROUP, IDC_CURVE_SOURCE_CSV, IDC_CURVE_SOURCE_STRING};
    ::EnableControls(*this, radios, enable);
    m_groupDialog.EnableControls(enable);
    m_csvDialog.EnableControls(enable);
    m_stringDialog.EnableControls(enable);
    ::EnableControls(*this, kCurveControls, enable);
}

// A radio value out of range leaves the visibility unchanged. For example, DDX_Radio gives -1 when
// no radio is checked.
void CDrawPicPage2::ShowSourceDialog()
{
    if (m_nSourceRadio < 0 || m_nSourceRadio > 2)
        return;
    CDialog *dialogs[] = {&m_groupDialog, &m_csvDialog, &m_stringDialog};
    for (int i = 0; i < 3; ++i)
        if (dialogs[i]->m_hWnd != nullptr)
            dialogs[i]->ShowWindow(i == m_nSourceRadio ? SW_SHOW : SW_HIDE);
}

// If the radio still matches the type, nothing happens. Otherwise the change needs confirmation,
// with Cancel as the default button. Cancelling restores the radio. Accepting tells the dialogs
// the new type, wipes every curve and shows curve 0.
void CDrawPicPage2::OnCurveType()
{
    UpdateData(TRUE);
    if (m_nCurveTypeRadio == m_nCurveType)
        return;
    if (MessageBox(LoadResString(IDS_CURVE_TYPE_CHANGE), LoadResString(IDS_WARNING),
                   MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) != IDOK) {
        m_nCurveTypeRadio = m_nCurveType;
        UpdateData(FALSE);
        return;
    }
    m_nCurveType = m_nCurveTypeRadio;
    m_groupDialog.SetCurveType(m_nCurveType);
    m_csvDialog.SetCurveType(m_nCurveType);
    m_stringDialog.SetCurveType(m_nCurveType);
    ResetCurves();
    FillCurveList();
}

void CDrawPicPage2::OnSourceType()
{
    UpdateData(TRUE);
    ShowSourceDialog();
}

// The curve being left is saved even if its reads failed, since SaveCurve's result is ignored
// here.
void CDrawPicPage2::OnCurveSelected()
{
    const int selected = m_list.GetCurSel();
    if (selected < 0 || selected >= kCurveCount)
        return;
    SaveCurve(m_nCurrent);
    MakeCurrent(selected);
}

void CDrawPicPage2::OnTabChange(NMHDR *, LRESULT *result)
{
    *result = 0;
}

void CDrawPicPage2::OnPickOutputX()
{
    PickVariable(m_strOutputX, 1, 2, 0, 0, 0);
}
void CDrawPicPage2::OnPickOutputY()
{
    PickVariable(m_strOutputY, 1, 2, 0, 0, 0);
}

// Checks the texts a curve's source needs. XY curves (type 0) need an X field and trend curves
// (type 1) need a step. For CSV, m_nCsvSource 0 means a file and anything else means a table. A
// string source needs either separate X and Y or one combined XY text. Any other type fails. A
// failure is reported once and returns FALSE. AllGiven trims the record's texts as it goes.
BOOL CDrawPicPage2::IsCurveComplete(int index)
{
    _CURVE_PROP &curve = m_curves[index];
    const bool xy = m_nCurveType == 0;
    // For a curve type other than 0 or 1, this starts false and the empty branch keeps it false.
    bool complete = m_nCurveType == 0 || m_nCurveType == 1;
    if (!complete) {
    } else if (curve.m_nSourceType == 0) {
        _GROUP_OBJECT &g = curve.m_group;
        complete = AllGiven(
            {&g.m_strGroup, &g.m_strYValue, &g.m_strStartTime, &g.m_strEndTime, xy ? &g.m_strXValue : &g.m_strStep});
    } else if (curve.m_nSourceType == 1 && curve.m_csvTable.m_nCsvSource == 0) {
        _CSV_FILE &f = curve.m_csvFile;
        complete =
            AllGiven({&f.m_strFilePath, &f.m_strStartLine, &f.m_strYColumn, xy ? &f.m_strXColumn : &f.m_strStep});
    } else if (curve.m_nSourceType == 1) {
        _CSV_TABLE &t = curve.m_csvTable;
        complete =
            AllGiven({&t.m_strVariable, &t.m_strStartLine, &t.m_strYColumn, xy ? &t.m_strXColumn : &t.m_strStep});
    } else if (curve.m_nSourceType == 2) {
        _CSV_STRING &s = curve.m_csvString;
        if (!xy)
            complete = AllGiven({&s.m_strStep, &s.m_strYValue});
        else if (s.m_bXYSeparate != 0)
            complete = AllGiven({&s.m_strXValue, &s.m_strYValue});
        else
            complete = AllGiven({&s.m_strXYValue});
    } else {
        complete = false;
    }
    if (complete)
        return TRUE;
    if (m_pQoviSet != nullptr)
        m_pQoviSet->ReportError(L"", LoadResString(IDS_CURVE_INCOMPLETE), this);
    return FALSE;
}

// Loads this curve's records into the dialogs and runs the check of its source's dialog. It then
// copies all records back, and checks each non-blank output expression through the host, where a
// nonzero result fails. Without a host, the outputs pass.
BOOL CDrawPicPage2::CheckCurveSources(int index)
{
    _CURVE_PROP &curve = m_curves[index];
    // The dialogs check this curve's own records, whichever curve they show.
    LoadSources(curve);
    BOOL passed = FALSE;
    if (curve.m_nSourceType == 0)
        passed = m_groupDialog.CheckData();
    else if (curve.m_nSourceType == 1)
        passed = m_csvDialog.CheckData();
    else if (curve.m_nSourceType == 2)
        passed = m_stringDialog.CheckData();
    // What the checks rewrote (trimmed, normalised) is what the curve keeps.
    curve.m_group = m_groupDialog.m_record;
    curve.m_csvFile = m_csvDialog.m_file;
    curve.m_csvTable = m_csvDialog.m_table;
    curve.m_csvString = m_stringDialog.m_record;
    if (!passed)
        return FALSE;
    for (const CString *output : {&curve.m_strOutputX, &curve.m_strOutputY}) {
        // The texts are tested on a copy, so trimming does not change the record.
        CString name = *output;
        if (name.Trim().IsEmpty())
            continue;
        if (m_pQoviSet != nullptr && m_pQoviSet->CheckExpression(*output, this, 2, 1, 0, 0, 0, 0) != 0)
            return FALSE;
    }
    return TRUE;
}

// Returns at once if an earlier page already failed. It then takes every curve's use flag from the
// list, saves the current curve and checks each used curve. At the first failure it selects that
// curve and stops. With no used curve, the flag stays as it arrived.
LRESULT CDrawPicPage2::OnSheetCheck(WPARAM, LPARAM)
{
    if (PagesValidFlag() == 0)
        return 0;
    CArray<int, int> *states = nullptr;
    m_list.GetArrays(&states, nullptr);
    for (int i = 0; i < kCurveCount && i < states->GetSize(); ++i)
        m_curves[i].m_bUse = (*states)[i] != 0 ? 1 : 0;
    // A refused text is not in the record the checks below read: the page
    // fails, and the controls keep what the user typed to mend it.
    if (!SaveCurve(m_nCurrent)) {
        PagesValidFlag() = 0;
        return 0;
    }
    for (int i = 0; i < kCurveCount; ++i) {
        if (m_curves[i].m_bUse == 0)
            continue;
        // The sources are checked only for a complete curve, so at most one error is reported per
        // curve.
        PagesValidFlag() = IsCurveComplete(i);
        if (PagesValidFlag() != 0)
            PagesValidFlag() = CheckCurveSources(i);
        if (PagesValidFlag() == 0) {
            // There is no SaveCurve before this, so the failed curve is shown as its record stands
            // after the checks.
            MakeCurrent(i);
            return 0;
        }
    }
    // The dialogs show the current curve again, as the checks left it.
    LoadCurve(m_nCurrent);
    return PagesValidFlag();
}
