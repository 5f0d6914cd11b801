#pragma once
// A font object of the configuration environment: one face per language.
// Slots as in iqoviset.h: reserved_N fills slot N.
#include <afx.h>
#include <afxcoll.h>

class IDesignFont {
public:
    virtual void reserved_0() {}
    virtual void reserved_1() {}
    // 2: store TRUE fills bytes with the font's blob; FALSE reads it back
    // (FALSE answered, and the font unchanged, for a blob it refuses). flag:
    // the environment's font-stream flag.
    virtual BOOL Serialize(CByteArray &bytes, BOOL store, BOOL flag) = 0;
    virtual void reserved_3() {}
    virtual void reserved_4() {}
    virtual void reserved_5() {}
    virtual void reserved_6() {}
    virtual void reserved_7() {}
    virtual void reserved_8() {}
    // 9: sets the face of one language, or of every language for -1.
    virtual void SetLogFont(int language, const LOGFONT *font, int mode) = 0;
    virtual void reserved_10() {}
    virtual void reserved_11() {}
    // 12: the face of the user-interface language; owned by the font object,
    // valid until the next change of it.
    virtual LOGFONT *GetLogFont() = 0;
    virtual void reserved_13() {}
    // 14: the environment's font dialog; TRUE when the font was changed.
    virtual BOOL EditFont(int mode) = 0;
    virtual void reserved_15() {}
    virtual void reserved_16() {}
    virtual void reserved_17() {}
    // 18: takes every face of another font object.
    virtual void CopyFrom(IDesignFont *other) = 0;

protected:
    ~IDesignFont() = default;
};
