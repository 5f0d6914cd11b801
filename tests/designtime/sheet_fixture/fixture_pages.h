#pragma once
// Two small pages for the property sheet, so that the sheet and the pickers
// can be seen and tested before any component's editor exists.
//  - The picker page: a colour button, a line button and a number 0..100.
//  - The check page: a variable name the environment must know (a numeric
//    variable), and a fault text that, when not empty, the page reports to
//    the environment under the name "V1".
#include "owner_sel.h"
#include "owner_sheet.h"

#include "fixture_resource.h"

#include <utility>
#include <vector>

class CPickerPage : public CDialog {
public:
    CPickerPage() : CDialog(IDD_FIXTURE_PICKER_PAGE) {}

    COwnerSelColor m_color;
    COwnerSelLineBtn m_line;
    int m_number = 50;
    // What the page answers to a check.
    BOOL m_valid = TRUE;
    int m_checks = 0;
    // Notifications the page received from its colour button: kind, lParam.
    std::vector<std::pair<WPARAM, LPARAM>> m_changes;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    BOOL PreTranslateMessage(MSG *msg) override;
    afx_msg LRESULT OnCheck(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

class CCheckPage : public CDialog {
public:
    explicit CCheckPage(IQoviSet *qoviSet) : CDialog(IDD_FIXTURE_CHECK_PAGE), m_pQoviSet(qoviSet) {}

    CString m_variable;
    CString m_fault;
    // The name the fault is reported under.
    CString m_faultName = L"V1";
    int m_checks = 0;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    afx_msg LRESULT OnCheck(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    IQoviSet *m_pQoviSet;
};

// The sheet of the fixture: its title, the two pages, the environment.
struct FixtureSheet {
    explicit FixtureSheet(IQoviSet *qoviSet);

    CPickerPage picker;
    CCheckPage check;
    COwnerSheet sheet;
};
