#pragma once
// The environment's property panel: the plug-in registers host properties and
// exchanges their values. Slots as in iqoviset.h.
//
// Direction: the Set* slots serve the export setProperty (the panel sets a
// value, the object takes it); the Get* slots serve getProperty (the object
// hands its value to the panel). key is the host key of setProperty and
// registerProperty; word1, word2 are getProperty's two host keys in the order
// the object passes them.
#include <afx.h>

class IDesignFont;

// Kinds of registered properties.
enum QoviPropertyKind : int {
    kQoviPropColorAndFlag = 0,
    kQoviPropFont = 1,
    kQoviPropInteger = 2,
    kQoviPropText = 7,
};

class IPropertyRegister {
public:
    virtual void reserved_0() {}
    // 1
    virtual BOOL RegisterProperty(void *key, int propertyId, int kind) = 0;

protected:
    ~IPropertyRegister() = default;
};

class IPropertyValues {
public:
    virtual void reserved_0() {}
    // 1: hands the colour and its flag to the panel.
    virtual void GetColorAndFlag(void *word1, void *word2, int propertyId, COLORREF color, BOOL flag) = 0;
    // 2: writes the panel's flag into *flag; TRUE when *color holds its colour.
    virtual BOOL SetColorAndFlag(void *key, int propertyId, COLORREF *color, BOOL *flag) = 0;
    // 3: hands the font object to the panel.
    virtual void GetFont(void *word1, void *word2, int propertyId, IDesignFont *font) = 0;
    // 4
    virtual void GetInteger(void *word1, void *word2, int propertyId, int value) = 0;
    // 5: copies the panel's font into the font object.
    virtual void SetFont(void *key, int propertyId, IDesignFont *font) = 0;
    virtual void reserved_6() {}
    // 7: TRUE when *value holds the panel's value.
    virtual BOOL SetInteger(void *key, int propertyId, int *value) = 0;
    virtual void reserved_8() {}
    virtual void reserved_9() {}
    virtual void reserved_10() {}
    virtual void reserved_11() {}
    virtual void reserved_12() {}
    // 13
    virtual void GetText(void *word1, void *word2, int propertyId, LPCWSTR text) = 0;
    virtual void reserved_14() {}
    // 15: writes the panel's text into *text.
    virtual void SetText(void *key, int propertyId, CString *text) = 0;

protected:
    ~IPropertyValues() = default;
};
