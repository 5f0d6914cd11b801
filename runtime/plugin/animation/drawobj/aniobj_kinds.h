#pragma once
// The eleven kinds of animation connection. Each kind's stream items follow
// the versioned header of CAniObj; counted lists start with an int32 count.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "aniobj.h"
#include "aniobj_report.h"
#include "gui.h"

namespace qovi_stream {
class FieldReader;
}
class CAniBlink;

// Fill, border or text colour chosen from value ranges. Items: int32 n, n
// float32 thresholds, int32 m, m uint32 colours (Windows order).
class CAniRangeColor : public CAniObj {
public:
    int deserialize(Kv::utils::IBuffer *source) override;
    int Run(int action) override;
    void InitObj(CDrawObj *owner) override;

    // The index of the range of `value`, or -1 when there is none.
    int ChooseRange(double value) const;
    // The colour of the range of `value`; false when there is none.
    bool ChooseColor(double value, uint32_t &color) const;

    std::vector<double> m_arrayThreshold;
    std::vector<uint32_t> m_arrayColor;
    uint32_t m_crLast = 0; // the colour this connection last wrote
    CAniBlink *m_pBlink = nullptr; // the owner's blink connection, not owned

protected:
    struct Codes {
        ani_report::Code header, noOwner, evaluate;
    };
    virtual const Codes &ReportCodes() const = 0;
    // Whether the owner has this colour at all.
    virtual bool Applies() const { return true; }
    virtual uint32_t Current() const = 0;
    // Writes `color` to the owner and to the blink's saved colours.
    virtual void Apply(uint32_t color) = 0;
};

class CAniBrush : public CAniRangeColor {
public:
    CAniBrush() { m_nAniType = ANI_BRUSH; }

protected:
    const Codes &ReportCodes() const override;
    uint32_t Current() const override;
    void Apply(uint32_t color) override;
};

class CAniPen : public CAniRangeColor {
public:
    CAniPen() { m_nAniType = ANI_PEN; }

protected:
    const Codes &ReportCodes() const override;
    uint32_t Current() const override;
    void Apply(uint32_t color) override;
};

// Only owners that carry a text (GetObjType 1 or 2) have a text colour.
class CAniTextColor : public CAniRangeColor {
public:
    CAniTextColor() { m_nAniType = ANI_TEXTCOLOR; }

protected:
    const Codes &ReportCodes() const override;
    bool Applies() const override;
    uint32_t Current() const override;
    void Apply(uint32_t color) override;
};

// Blinks the owner: its blink state, or its colours against blink colours.
// Items: int32 stored word, int32 colour mode, uint32 text, pen and brush
// blink colours (Windows order).
class CAniBlink : public CAniObj {
public:
    CAniBlink() { m_nAniType = ANI_BLINK; }
    int GetObjType() override;
    int deserialize(Kv::utils::IBuffer *source) override;
    int Run(int action) override;
    void InitObj(CDrawObj *owner) override;

    // A colour connection changed the owner's fill, border or text colour:
    // the colour it returns to when blinking stops.
    void SavedFillChanged(uint32_t brushColor);
    void SavedBorderChanged(uint32_t penColor);
    void SavedTextChanged(uint32_t textColor);

    int32_t m_nStoredWord = 0;
    int32_t m_nColorMode = 0; // 0 blink state, other: colours
    uint32_t m_crTextBlink = 0;
    uint32_t m_crPenBlink = 0;
    uint32_t m_crBrushBlink = 0xFFFFFF;
    int32_t m_bBlinking = 0;
    int32_t m_bSavedBorder = 1;
    int32_t m_bSavedFill = 1;
    uint32_t m_crSavedPen = 0;
    uint32_t m_crSavedBrush = 0;
    uint32_t m_crSavedText = 0;

private:
    int RunBlinkState(bool on);
    int RunColors(bool on);
    void RestoreSaved();
};

// Shows or hides the owner. Items: int32 invert flag.
class CAniVisible : public CAniObj {
public:
    CAniVisible() { m_nAniType = ANI_VISIBLE; }
    int deserialize(Kv::utils::IBuffer *source) override;
    int Run(int action) override;
    void InitObj(CDrawObj *owner) override;
    void SvrSetCacheVisible(unsigned visible) { m_nCacheVisible = visible; }

    int32_t m_bInvert = 0;
    unsigned m_nCacheVisible = 0; // stored, read by nothing
};

// Moves the owner along one axis. Items: int32 offset at the lower value,
// int32 offset at the upper value, float32 lower and upper value.
class CAniMove : public CAniObj {
public:
    int deserialize(Kv::utils::IBuffer *source) override;
    int Run(int action) override;
    void InitObj(CDrawObj *owner) override;

    int32_t m_nOffsetLower = 0;
    int32_t m_nOffsetUpper = 0;
    double m_dLower = 0;
    double m_dUpper = 0;
    int32_t m_nCentre = 0; // the owner's centre along the axis when attached

protected:
    struct Axis {
        bool horizontal;
        ani_report::Code headerCode, noOwnerCode, evaluateCode;
    };
    virtual const Axis &MoveAxis() const = 0;
    // The offset at value `x`, extrapolated outside the value range.
    virtual double Offset(double x) const = 0;
    // The range after reading; equal values make a range of width 1.
    virtual void NormaliseRange() = 0;
};

class CAniHMove : public CAniMove {
public:
    CAniHMove() { m_nAniType = ANI_HMOVE; }

protected:
    const Axis &MoveAxis() const override;
    double Offset(double x) const override;
    void NormaliseRange() override;
};

class CAniVMove : public CAniMove {
public:
    CAniVMove() { m_nAniType = ANI_VMOVE; }

protected:
    const Axis &MoveAxis() const override;
    double Offset(double x) const override;
    void NormaliseRange() override;
};

// Scales the owner in percent of its size when attached. Items: int32 anchor,
// float32 lower value, int32 percent there, float32 upper value, int32
// percent there, int32 target (0 resize, other: the second rectangle).
class CAniSize : public CAniObj {
public:
    CAniSize() { m_nAniType = ANI_SIZE; }
    int deserialize(Kv::utils::IBuffer *source) override;
    int Run(int action) override;
    void InitObj(CDrawObj *owner) override;

    // The owner's rectangle given the width and height around the anchor.
    CRect Scaled(int width, int height) const;

    int32_t m_nAnchor = 0;
    double m_dLower = 0;
    double m_dUpper = 0;
    int32_t m_nPercentLower = 0;
    int32_t m_nPercentUpper = 0;
    int32_t m_nTarget = 0;
    int32_t m_nBaseWidth = 0;
    int32_t m_nBaseHeight = 0;

private:
    // The percent at value `x`; false when it cannot be formed.
    bool Percent(double x, int &percent) const;
};

// A connection with a hot key: key code + 256 x modifier code, 0 for none.
class CAniKeyed : public CAniObj {
public:
    int IsHotkey(int code) const;

    int32_t m_nHotKey = 0;
    int32_t m_nModifier = 0;

protected:
    // Reads the int32 key and modifier and keeps their low bytes.
    bool ReadHotKeyItems(qovi_stream::FieldReader &r);
};

// Push-button actions on a touch or the hot key. Items: int32 n and n texts,
// int32 m and m int32 flags, int32 k and k int32 values, int32 key, int32
// modifier.
class CAniClick : public CAniKeyed {
public:
    CAniClick() { m_nAniType = ANI_CLICK; }
    ~CAniClick() override;
    int deserialize(Kv::utils::IBuffer *source) override;
    int Run(int action) override;

    std::vector<int32_t> m_arrayFlag;
    std::vector<int32_t> m_arrayValue;
    CStringArray m_arrayText;

private:
    bool FlagOn(int index) const;
    bool Value(int index, int32_t &value) const;
    void RunStrategy();
    void OpenWindow();
    void PrintScreen();
    void ExitRuntime();
    void WriteVariable();
    void CloseWindow();
};

// Value entry into a variable through the host keyboard. Two layouts,
// chosen by the header's version byte (10 or 11).
class CAniInput : public CAniKeyed {
public:
    CAniInput() { m_nAniType = ANI_INPUT; }
    ~CAniInput() override;
    int deserialize(Kv::utils::IBuffer *source) override;
    int Run(int action) override;

    int deserialize_v10(Kv::utils::IBuffer *source);
    int deserialize_v11(Kv::utils::IBuffer *source);
    void mfBeginInput();
    void Exchange(const char *text);
    int GetAniOutputProperty();
    static int ChangeKBPosType(customed_input_info::keyboard_wnd_grid_index index);

    int32_t m_nVarType = 0; // 0 on/off, 1 number, 2 text, -1 no variable
    CString m_strText1;
    CString m_strText2;
    CString m_strText3;
    double m_dUpper = 0;
    double m_dLower = 0;
    bool m_bUpperExpr = false;
    bool m_bLowerExpr = false;
    Kv::utils::MemoryBuffer m_upperCode;
    Kv::utils::MemoryBuffer m_lowerCode;
    int32_t m_nVarId = 0;
    int32_t m_bBlankStart = 0;
    int32_t m_bOutputTaken = 0;
    int32_t m_nOutputDecimals = 6;

private:
    int ReadHotKey(qovi_stream::FieldReader &r);
    void UpdateBound(bool fromExpression, const Kv::utils::MemoryBuffer &code, double &bound, int line);
    bool IntegerAccepted(double x) const;
    bool RealAccepted(double x) const;
    bool SideAccepted(double x, bool fromExpression, bool upper) const;
    void Commit();
    std::string RangeText() const;
    std::string RealText(double value);
    // Opens a keyboard over `shown`; false when it did not open. `entry`
    // receives what the operator left in the buffer.
    bool Keyboard(int keyboard, const std::string &shown, int numberKind, const char *second, const char *third,
                  std::string &entry);
    void InputNumber();
    void InputText();
    void InputSwitch();
    // The number entry `text` for an integer (`isInteger`) or a real variable.
    void ApplyNumber(const char *text, bool isInteger, int integer, double real);
    void ApplyText(const char *text, const std::string &current);
    void ApplySwitch(const char *text, int current);
};

// The owner's text from the value: an on/off caption, a number, or a text.
// Items: off text, on text, int32 kind, int32 decimals, int32 digits, int32
// stored word.
class CAniOutput : public CAniObj {
public:
    CAniOutput() { m_nAniType = ANI_OUTPUT; }
    ~CAniOutput() override;
    int deserialize(Kv::utils::IBuffer *source) override;
    int Run(int action) override;
    void InitObj(CDrawObj *owner) override;

    static int GetCountOfString(Kv::utils::String text);
    int64_t SvrGetRuncodeSize() const { return m_runcode.length(); }
    // The number form of `value` with the current decimals and digits,
    // normalising them in place.
    CString FormatNumber(double value);
    // Fixed decimals are at most 6; a negative count stands for the
    // significant-digit form (-1). The keyboard of an input connection shows
    // the value with the same count.
    static int32_t ShownDecimals(int32_t stored) { return stored < 0 ? -1 : std::min(stored, int32_t{6}); }

    CString m_strOff;
    CString m_strOn;
    int32_t m_nKind = 0; // 0 on/off caption, 1 number, other: text
    int32_t m_nDecimals = -1;
    int32_t m_nDigits = 0;
    int32_t m_nStoredWord = 0;
    double m_dLastValue = -923112.3125;
    bool m_bFormatted = false; // a number was formatted since the read
    CString m_strLastText;

private:
    int RunSwitch(const Kv::utils::String &old);
    int RunNumber(int action, const Kv::utils::String &old);
    int RunText(int action, const Kv::utils::String &old);
    int ChangedResult(int action, const Kv::utils::String &old);
};
