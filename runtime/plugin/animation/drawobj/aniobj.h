#pragma once
// Base of the animation connections a drawing object owns in m_arrayAnimate.
#include "afx_qt.h"

class CAniObj : public CObject {
public:
    ~CAniObj() override;
    // Kind of connection: 1 for a blink connection, 0 for every other kind.
    virtual int GetObjType();
};
