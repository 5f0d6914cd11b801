// CDataSourceGroupData: a group object's history (group, members, step,
// start and end time).
#include "sources/folvane_sources.h"

#include "resource.h"

#include <ctime>

namespace {

// The controls that EnableControls switches; the labels and the Y combo are not in the list.
const int kGroupControls[] = {IDC_GROUP_NAME,       IDC_GROUP_X,         IDC_GROUP_Y,
                              IDC_GROUP_STEP,       IDC_GROUP_STEP_PICK, IDC_GROUP_START,
                              IDC_GROUP_START_PICK, IDC_GROUP_END,       IDC_GROUP_END_PICK};
// The Y combo and its label are in neither layout list, so they show for both curve types.
const int kXyOnly[] = {IDC_GROUP_X_LABEL, IDC_GROUP_X};
const int kTrendOnly[] = {IDC_GROUP_STEP_LABEL, IDC_GROUP_STEP, IDC_GROUP_STEP_PICK};

// tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1 to give the yyyy-mm-dd
// hh:mm:ss form that DateText also writes.
CString LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    CString text;
    text.Format(L"%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                local.tm_min, local.tm_sec);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CDataSourceGroupData, CDialogEx)
ON_CONTROL(CBN_CLOSEUP, IDC_GROUP_NAME, &CDataSourceGroupData::OnGroupCloseUp)
ON_BN_CLICKED(IDC_GROUP_STEP_PICK, &CDataSourceGroupData::OnPickStep)
ON_BN_CLICKED(IDC_GROUP_START_PICK, &CDataSourceGroupData::OnPickStart)
ON_BN_CLICKED(IDC_GROUP_END_PICK, &CDataSourceGroupData::OnPickEnd)
END_MESSAGE_MAP()

CDataSourceGroupData::CDataSourceGroupData() : CFolvaneDialog(IDD_SOURCE_GROUP) {}

// Unlike the CSV dialog, the texts are kept; a type other than 0 or 1 changes nothing.
void CDataSourceGroupData::SetCurveType(int type)
{
    if (type != 0 && type != 1)
        return;
    ShowControls(*this, kXyOnly, type == 0);
    ShowControls(*this, kTrendOnly, type == 1);
}

// A blank start time becomes the current local time and a blank end time becomes a fixed default,
// so the range is never shown empty. Both lists are filled before UpdateData(FALSE), so the
// exact-match exchange can select the saved group and member names in them.
void CDataSourceGroupData::SetData(const _GROUP_OBJECT &record)
{
    m_record = record;
    m_strGroup = record.m_strGroup;
    m_strStep = record.m_strStep;
    m_strX = record.m_strXValue;
    m_strY = record.m_strYValue;
    m_strStart = record.m_strStartTime;
    m_strEnd = record.m_strEndTime;
    m_strStart.Trim();
    if (m_strStart.IsEmpty())
        m_strStart = LocalTimeNow();
    m_strEnd.Trim();
    if (m_strEnd.IsEmpty())
        m_strEnd = L"2028-01-01 00:00:00";
    FillGroupList();
    FillMemberLists();
    UpdateData(FALSE);
}

// Keeps only those names from GetObjectNames(2) that FindVariable reports with type -1. Without an
// environment the list stays empty after the reset.
void CDataSourceGroupData::FillGroupList()
{
    CComboBox *list = static_cast<CComboBox *>(GetDlgItem(IDC_GROUP_NAME));
    if (list == nullptr)
        return;
    list->ResetContent();
    if (m_pQoviSet == nullptr)
        return;
    CStringArray names;
    m_pQoviSet->GetObjectNames(2, &names);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        int id = -1, type = 0;
        if (m_pQoviSet->FindVariable(names[i], &id, &type) && type == -1)
            list->AddString(names[i]);
    }
}

// Both combos are emptied first, so changing the group drops the old members. Both then get the
// same members of the trimmed group name; without an environment they stay empty.
void CDataSourceGroupData::FillMemberLists()
{
    CComboBox *xList = static_cast<CComboBox *>(GetDlgItem(IDC_GROUP_X));
    CComboBox *yList = static_cast<CComboBox *>(GetDlgItem(IDC_GROUP_Y));
    if (xList == nullptr || yList == nullptr)
        return;
    xList->ResetContent();
    yList->ResetContent();
    if (m_pQoviSet == nullptr)
        return;
    m_strGroup.Trim();
    CStringArray members;
    m_pQoviSet->GetGroupMembers(m_strGroup, &members);
    for (INT_PTR i = 0; i < members.GetSize(); ++i) {
        xList->AddString(members[i]);
        yList->AddString(members[i]);
    }
}

// The X and Y combo texts are exchanged last. On save, every text goes into m_record, even before
// CheckData has checked it.
void CDataSourceGroupData::DoDataExchange(CDataExchange *dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, IDC_GROUP_STEP, m_strStep);
    DDV_MaxChars(dx, m_strStep, 1024);
    DDX_Text(dx, IDC_GROUP_START, m_strStart);
    DDV_MaxChars(dx, m_strStart, 1024);
    DDX_Text(dx, IDC_GROUP_END, m_strEnd);
    DDV_MaxChars(dx, m_strEnd, 1024);
    DDX_CBStringExact(dx, IDC_GROUP_NAME, m_strGroup);
    DDX_CBStringExact(dx, IDC_GROUP_Y, m_strY);
    DDX_CBStringExact(dx, IDC_GROUP_X, m_strX);
    if (dx->m_bSaveAndValidate)
        StoreRecord();
}

void CDataSourceGroupData::StoreRecord()
{
    m_record.m_strGroup = m_strGroup;
    m_record.m_strXValue = m_strX;
    m_record.m_strStep = m_strStep;
    m_record.m_strYValue = m_strY;
    m_record.m_strStartTime = m_strStart;
    m_record.m_strEndTime = m_strEnd;
}

void CDataSourceGroupData::EnableControls(BOOL enable)
{
    ::EnableControls(*this, kGroupControls, enable);
}

// The checks run in this order: group, X, Y, step, start, end. The first failure stops the rest,
// which are then left untrimmed.
BOOL CDataSourceGroupData::CheckData()
{
    if (!UpdateData(TRUE))
        return FALSE;
    const bool passed =
        sourcecheck::GroupText(m_pQoviSet, this, m_strGroup) && sourcecheck::MemberText(m_pQoviSet, this, m_strX) &&
        sourcecheck::MemberText(m_pQoviSet, this, m_strY) && sourcecheck::NumberText(m_pQoviSet, this, m_strStep) &&
        sourcecheck::DateText(m_pQoviSet, this, m_strStart) && sourcecheck::DateText(m_pQoviSet, this, m_strEnd);
    UpdateData(FALSE);
    // The texts as the check left them are what the curve keeps.
    StoreRecord();
    return passed ? TRUE : FALSE;
}

// Reads the chosen group, reloads both member lists for it, then writes back the X and Y texts
// that were just read. A name not in the new list therefore stays as text.
void CDataSourceGroupData::OnGroupCloseUp()
{
    UpdateData(TRUE);
    FillMemberLists();
    UpdateData(FALSE);
}

void CDataSourceGroupData::PickGroup()
{
    PickVariable(m_strGroup, 0, 0, 0, 0, -1);
}
void CDataSourceGroupData::OnPickStep()
{
    PickVariable(m_strStep, 1, 0, 0, 0, 0);
}
void CDataSourceGroupData::OnPickStart()
{
    PickVariable(m_strStart, 0, 0, 0, 3, 0);
}
void CDataSourceGroupData::OnPickEnd()
{
    PickVariable(m_strEnd, 0, 0, 0, 3, 0);
}
