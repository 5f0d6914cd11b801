#pragma once
// Base of the animation connections a drawing object owns in m_arrayAnimate.
// A connection ties a property or an action of its owner to a compiled
// expression (its run code), which the host's script engine evaluates.
#include <cstdint>

#include "afx_qt.h"
#include "kv_utils.h"
#include "script_host.h"

class CDrawObj;

// Type codes of the eleven kinds, as the base stream stores them.
enum AniType : uint32_t {
    ANI_BLINK = 0x3001,
    ANI_BRUSH = 0x3002,
    ANI_CLICK = 0x3003,
    ANI_HMOVE = 0x3004,
    ANI_VMOVE = 0x3005,
    ANI_INPUT = 0x3006,
    ANI_OUTPUT = 0x3007,
    ANI_PEN = 0x3008,
    ANI_SIZE = 0x3009,
    ANI_TEXTCOLOR = 0x300A,
    ANI_VISIBLE = 0x300B,
};

class CAniObj : public CObject {
public:
    ~CAniObj() override;
    // Kind of connection: 1 for a blink connection, 0 for every other kind.
    virtual int GetObjType();
    // The versioned header; each kind reads its own items after it.
    virtual int deserialize(Kv::utils::IBuffer *source);
    // Non-zero when the owner has to be drawn again.
    virtual int Run(int action);
    virtual void InitObj(CDrawObj *owner);

    // Header of streams from environments up to 3.2.5.1840: a discarded text,
    // then the run code.
    int deserialize_NoVersion(Kv::utils::IBuffer *source);
    // Newer header: a version byte, then the run code.
    int deserialize_HasVersion(Kv::utils::IBuffer *source);

    // A new connection of the kind `type`, or null for an unknown type or a
    // failed allocation; the caller owns it.
    static CAniObj *SvrCreateObject(unsigned type);

    Kv::utils::MemoryBuffer m_runcode;
    CDrawObj *m_pDrawObj = nullptr;
    uint32_t m_nAniType = 0;
    uint8_t m_byVersion = 10;

protected:
    // Runs `code` with the owner's script host; false when it did not run.
    bool Evaluate(const Kv::utils::MemoryBuffer &code, Script::ValueType &value) const;
    // The run code's value as a number; false when it did not run.
    bool EvaluateFloat(double &value) const;
    // As EvaluateFloat, and NaN also counts as a failed run: the kinds that
    // turn the value into an integer or a position cannot use it.
    bool EvaluateNumber(double &value) const;
    // Owners of type 1 or 2 carry a text colour (type 2 also a text).
    bool OwnerCarriesText() const;
    // The header, reported with `code` when it cannot be read.
    bool ReadHeader(Kv::utils::IBuffer *source, int code);
};
