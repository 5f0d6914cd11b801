// CDlgFont: faces found through the system's font enumeration, sizes in
// points or Chinese size names, the style, and a preview.
#include "pages/folvane_font_dialog.h"

#include "resource.h"

namespace {

// ApplyStyle and OnInitDialog rely on this order by index: 1 and 3 are italic, 2 and 3 bold.
const wchar_t *const kStyles[] = {L"常规", L"斜体", L"粗体", L"粗斜体"};
// There are sixteen point sizes, then sixteen named sizes; SizeTenths maps a list index to tenths
// of a point, so the order must match it.
const wchar_t *const kSizes[] = {L"8",    L"9",    L"10",   L"11",   L"12",   L"14",   L"16",   L"18",
                                 L"20",   L"22",   L"24",   L"26",   L"28",   L"36",   L"48",   L"72",
                                 L"初号", L"小初", L"一号", L"小一", L"二号", L"小二", L"三号", L"小三",
                                 L"四号", L"小四", L"五号", L"小五", L"六号", L"小六", L"七号", L"八号"};
// Tenths of a point of the named sizes, from 初号 on.
const int kNamedSizes[] = {420, 360, 260, 240, 220, 180, 160, 150, 140, 120, 105, 90, 75, 65, 55, 50};

struct FaceSearch {
    LOGFONTW *target;
    bool found = false;
};

// Copies the first face the enumeration reports into the search target, then returns 0 to stop
// after that one.
int CALLBACK TakeFirstFont(const LOGFONTW *font, const TEXTMETRICW *, DWORD, LPARAM data)
{
    auto *search = reinterpret_cast<FaceSearch *>(data);
    LOGFONTW &target = *search->target;
    target.lfEscapement = font->lfEscapement;
    target.lfOrientation = font->lfOrientation;
    target.lfCharSet = font->lfCharSet;
    target.lfOutPrecision = font->lfOutPrecision;
    target.lfClipPrecision = font->lfClipPrecision;
    target.lfQuality = font->lfQuality;
    target.lfPitchAndFamily = font->lfPitchAndFamily;
    wcsncpy(target.lfFaceName, font->lfFaceName, LF_FACESIZE - 1);
    search->found = true;
    return 0;
}

bool OnlyDigits(const CString &text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < L'0' || text[i] > L'9')
            return false;
    return true;
}

} // namespace

CStringArray &FontFamilyNames()
{
    // One list is shared by every dialog in the process; when it is empty, OnInitDialog adds a
    // single default face.
    static CStringArray names;
    return names;
}

BEGIN_MESSAGE_MAP(CDlgFont, CDialog)
ON_CBN_SELCHANGE(IDC_FONT_FACE, &CDlgFont::OnFaceChange)
ON_CBN_EDITCHANGE(IDC_FONT_FACE, &CDlgFont::OnFaceEdit)
ON_CBN_SELCHANGE(IDC_FONT_STYLE, &CDlgFont::OnStyleChange)
ON_CBN_EDITCHANGE(IDC_FONT_STYLE, &CDlgFont::OnStyleEdit)
ON_CBN_SELCHANGE(IDC_FONT_SIZE, &CDlgFont::OnSizeChange)
ON_CBN_EDITCHANGE(IDC_FONT_SIZE, &CDlgFont::OnSizeEdit)
END_MESSAGE_MAP()

CDlgFont::CDlgFont(LOGFONT *font, int, int sizeIndex, CDC *dc, CWnd *parent)
    : CDialog(IDD_FONT, parent), m_nSizeIndex(sizeIndex), m_pCallerFont(font)
{
    // Without a DC the resolution stays 0 and is taken from the dialog's own DC in OnInitDialog.
    if (dc != nullptr)
        m_nResolution = dc->GetDeviceCaps(LOGPIXELSY);
}

int CDlgFont::SizeTenths(int index)
{
    // Index to tenths of a point: 0..4 give 80..120, 5..12 go in steps of 20 from 140 to 280,
    // 13..15 give 360, 480 and 720, and 16 on come from kNamedSizes; any other index gives 0.
    if (index >= 0 && index <= 4)
        return 80 + 10 * index;
    if (index >= 5 && index <= 12)
        return 40 + 20 * index;
    if (index == 13)
        return 360;
    if (index == 14)
        return 480;
    if (index == 15)
        return 720;
    if (index >= 16 && index < 16 + static_cast<int>(std::size(kNamedSizes)))
        return kNamedSizes[index - 16];
    return 0;
}

void CDlgFont::GetCurrentFont(LOGFONT *out) const
{
    if (out != nullptr)
        *out = m_logFont;
}

bool CDlgFont::FindFace(const CString &face)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(wanted.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    // The search writes straight into m_logFont, so a found face replaces the dialog's face name
    // along with its charset, pitch, quality and precision fields.
    FaceSearch search{&m_logFont};
    CClientDC dc(this);
    ::EnumFontFamiliesExW(dc.GetSafeHdc(), &wanted, TakeFirstFont, reinterpret_cast<LPARAM>(&search), 0);
    return search.found;
}

BOOL CDlgFont::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_nResolution == 0) {
        CClientDC dc(this);
        m_nResolution = dc.GetDeviceCaps(LOGPIXELSY);
    }
    CComboBox *faces = List(IDC_FONT_FACE);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // The face box's edit part is made read-only, so a face can only be chosen from the list.
    if (::GetComboBoxInfo(faces->m_hWnd, &info) && info.hwndItem != nullptr)
        ::SendMessageW(info.hwndItem, EM_SETREADONLY, TRUE, 0);
    for (const wchar_t *style : kStyles)
        List(IDC_FONT_STYLE)->AddString(style);
    for (const wchar_t *size : kSizes)
        List(IDC_FONT_SIZE)->AddString(size);
    List(IDC_FONT_CHARSET)->AddString(L"CHINESE_GB2312");

    CStringArray &families = FontFamilyNames();
    if (families.GetSize() == 0)
        families.Add(L"宋体");
    // Families are added from last to first, only when the enumeration finds them, and each name
    // only once.
    for (INT_PTR i = families.GetSize() - 1; i >= 0; --i)
        if (FindFace(families[i]) && faces->FindStringExact(-1, families[i]) < 0)
            faces->AddString(families[i]);

    // The face checks above have written into m_logFont, so the caller's font is copied over it;
    // without a caller font, the values the last found face left stay.
    const LOGFONTW source = m_pCallerFont != nullptr ? *m_pCallerFont : m_logFont;
    m_logFont.lfHeight = source.lfHeight;
    m_logFont.lfWeight = source.lfWeight;
    m_logFont.lfItalic = source.lfItalic;
    m_logFont.lfCharSet = source.lfCharSet;
    m_logFont.lfOutPrecision = source.lfOutPrecision;
    m_logFont.lfClipPrecision = source.lfClipPrecision;
    m_logFont.lfQuality = source.lfQuality;
    m_logFont.lfPitchAndFamily = source.lfPitchAndFamily;
    wcsncpy(m_logFont.lfFaceName, source.lfFaceName, LF_FACESIZE - 1);

    faces->SelectString(-1, m_logFont.lfFaceName);
    // Only weight 700 counts as bold and only lfItalic 1 as italic; any other weight shows as
    // regular.
    const bool italic = m_logFont.lfItalic == 1, bold = m_logFont.lfWeight == 700;
    List(IDC_FONT_STYLE)->SetCurSel(italic ? (bold ? 3 : 1) : (bold ? 2 : 0));
    List(IDC_FONT_SIZE)->SetCurSel(m_nSizeIndex);
    // Size index -1 is a size not in the list, so the height is turned back into points and typed
    // into the box: lfHeight -16 at 96 dpi gives 120 tenths, shown as 12.
    if (m_nSizeIndex == -1 && m_nResolution > 0) {
        const int tenths = m_logFont.lfHeight * -720 / m_nResolution;
        if (tenths >= 1 && tenths <= 3200) {
            CString text;
            text.Format(L"%d", (tenths + 5) / 10);
            List(IDC_FONT_SIZE)->SetWindowText(text);
        }
    }
    List(IDC_FONT_CHARSET)->SetCurSel(0);
    Preview();
    return TRUE;
}

bool CDlgFont::CheckFace()
{
    CComboBox *faces = List(IDC_FONT_FACE);
    const int selected = faces->GetCurSel();
    if (selected < 0)
        return false;
    CString face;
    faces->GetLBText(selected, face);
    if (FindFace(face))
        return true;
    // A face the system no longer reports is removed from the list, and no preview is made.
    faces->DeleteString(static_cast<UINT>(selected));
    return false;
}

void CDlgFont::ApplySize()
{
    CComboBox *sizes = List(IDC_FONT_SIZE);
    const int index = sizes->GetCurSel();
    // A list entry gives its tenths directly; typed text with no selection is read as whole points
    // from 1 to 3200, and any other value leaves the height and the index as they were.
    int tenths = SizeTenths(index);
    if (index < 0) {
        CString text;
        sizes->GetWindowText(text);
        const int points = _wtoi(text);
        if (points <= 0 || points > 3200)
            return;
        tenths = points * 10;
    }
    m_nSizeIndex = index;
    // A negative height asks for the character height, so 120 tenths at 96 dpi gives -16.
    m_logFont.lfHeight = -::MulDiv(tenths, m_nResolution, 720);
}

void CDlgFont::ApplyStyle()
{
    const int style = List(IDC_FONT_STYLE)->GetCurSel();
    if (style < 0 || style > 3)
        return;
    m_logFont.lfItalic = style == 1 || style == 3 ? 1 : 0;
    m_logFont.lfWeight = style >= 2 ? 700 : 400;
}

bool CDlgFont::SelectTyped(int id)
{
    CComboBox *list = List(id);
    CString text;
    list->GetWindowText(text);
    // Typed text that matches an item exactly becomes the selection, so the edit handlers can
    // reuse the selection handlers.
    const int item = list->FindStringExact(-1, text);
    if (item < 0)
        return false;
    list->SetCurSel(item);
    return true;
}

void CDlgFont::Preview()
{
    // The old font is deleted first because the CFont holds one handle, and the sample control is
    // then switched to the new font.
    m_previewFont.DeleteObject();
    m_previewFont.CreateFontIndirect(&m_logFont);
    if (CWnd *sample = GetDlgItem(IDC_FONT_SAMPLE)) {
        sample->SetFont(&m_previewFont);
        sample->SetWindowText(L"微软中文软件");
    }
}

void CDlgFont::OnFaceChange()
{
    if (CheckFace())
        Preview();
}

void CDlgFont::OnFaceEdit()
{
    if (SelectTyped(IDC_FONT_FACE))
        OnFaceChange();
    if (CheckFace())
        Preview();
}

void CDlgFont::OnStyleChange()
{
    ApplyStyle();
    Preview();
}

void CDlgFont::OnStyleEdit()
{
    if (SelectTyped(IDC_FONT_STYLE))
        OnStyleChange();
    ApplyStyle();
    Preview();
}

void CDlgFont::OnSizeChange()
{
    ApplySize();
    Preview();
}

void CDlgFont::OnSizeEdit()
{
    if (SelectTyped(IDC_FONT_SIZE))
        OnSizeChange();
}

void CDlgFont::OnOK()
{
    CComboBox *sizes = List(IDC_FONT_SIZE);
    CString text;
    sizes->GetWindowText(text);
    // Text passes when it is all digits or the start of a list entry; empty text also passes the
    // digit test and then leaves the size unchanged, because ApplySize ignores 0.
    if (!(OnlyDigits(text) || sizes->FindString(-1, text) >= 0)) {
        MessageBox(L"“大小”必须是个整数值。", L"字体", MB_ICONINFORMATION);
        return;
    }
    // Face, size and style are applied once more from the controls before the caller's font,
    // written only here, receives the result.
    CheckFace();
    ApplySize();
    ApplyStyle();
    if (m_pCallerFont != nullptr)
        *m_pCallerFont = m_logFont;
    EndDialog(IDOK);
}
