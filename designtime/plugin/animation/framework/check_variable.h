#pragma once
// The configuration check of one variable reference against allowed types.
#include "drawobjdll.h"

// True for an empty name, or for a variable the environment knows whose type
// is one of t1..t5 (a variable of type 0 fits any allowed code); that
// variable is then marked used. An unknown name or a type that does not fit
// is reported to the environment for the owner. Unused slots take a code
// outside 1, 2, 4, -1, 3.
bool CheckVariableType(CDrawObjDll *owner, CString name, int *id, int *type, int t1, int t2, int t3, int t4, int t5);
bool CheckVariable(CDrawObjDll *owner, CString name, int *id, int t1, int t2, int t3, int t4, int t5);
