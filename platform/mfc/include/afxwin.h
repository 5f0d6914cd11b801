#pragma once
// What MFC's afxwin.h gives the components: the core (CObject, CString),
// collections, the value types, module state, GDI objects, device contexts
// and CWnd.
#include "afx.h"
#include "afxcoll.h"
#include "atltypes.h"
#include "mfc/dc.h"
#include "mfc/gdi.h"
#include "mfc/module_state.h"
#include "mfc/wnd.h"
