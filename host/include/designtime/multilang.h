#pragma once
// Multi-language texts of the configuration environment: the manager that
// turns a stored multi-language text into its display text, and the edit unit
// a property page exchanges such a text with. Slots as in iqoviset.h.
#include <afx.h>

class CDataExchange;
class CWnd;

class IMulLangManager {
public:
    virtual void reserved_0() {}
    virtual void reserved_1() {}
    virtual void reserved_2() {}
    virtual void reserved_3() {}
    virtual void reserved_4() {}
    virtual void reserved_5() {}
    virtual void reserved_6() {}
    virtual void reserved_7() {}
    virtual void reserved_8() {}
    virtual void reserved_9() {}
    virtual void reserved_10() {}
    virtual void reserved_11() {}
    virtual void reserved_12() {}
    virtual void reserved_13() {}
    virtual void reserved_14() {}
    virtual void reserved_15() {}
    virtual void reserved_16() {}
    virtual void reserved_17() {}
    virtual void reserved_18() {}
    virtual void reserved_19() {}
    virtual void reserved_20() {}
    virtual void reserved_21() {}
    virtual void reserved_22() {}
    virtual void reserved_23() {}
    virtual void reserved_24() {}
    // 25: the text of a stored caption in the user-interface language.
    virtual CString GetDisplayText(const CString &stored) = 0;
    virtual void reserved_26() {}
    virtual void reserved_27() {}
    virtual void reserved_28() {}
    virtual void reserved_29() {}
    virtual void reserved_30() {}
    virtual void reserved_31() {}
    virtual void reserved_32() {}
    virtual void reserved_33() {}
    virtual void reserved_34() {}
    virtual void reserved_35() {}
    virtual void reserved_36() {}
    virtual void reserved_37() {}
    virtual void reserved_38() {}
    virtual void reserved_39() {}
    virtual void reserved_40() {}
    // 41, 42: the property sheet ends; the manager keeps or drops its edits.
    virtual void OnSheetOK() = 0;
    virtual void OnSheetCancel() = 0;

protected:
    ~IMulLangManager() = default;
};

class IMulLangSetUnit {
public:
    virtual void reserved_0() {}
    virtual void reserved_1() {}
    // 2: creates the unit's edit window on parent (rect empty, style 0);
    // null when the unit has no window.
    virtual CWnd *CreateEditWnd(CWnd *parent, const RECT &rect, int style) = 0;
    virtual void reserved_3() {}
    virtual void reserved_4() {}
    virtual void reserved_5() {}
    virtual void reserved_6() {}
    virtual void reserved_7() {}
    virtual void reserved_8() {}
    virtual void reserved_9() {}
    virtual void reserved_10() {}
    virtual void reserved_11() {}
    virtual void reserved_12() {}
    virtual void reserved_13() {}
    // 14: exchanges a stored multi-language text with the control.
    virtual void ExchangeText(CDataExchange *dx, int controlId, CString *stored, int languageFlag) = 0;
    // 15: the language flag to hand to ExchangeText.
    virtual int GetLanguageFlag() = 0;

protected:
    ~IMulLangSetUnit() = default;
};
