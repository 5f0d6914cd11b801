#pragma once
// What MFC's afxwin.h gives the components: the core (CObject, CString),
// collections, the value types, module state, GDI objects, device contexts,
// CWnd with message maps, CDialog with data exchange, and the standard
// controls.
#include "afx.h"
#include "afxcoll.h"
#include "atltypes.h"
#include "mfc/controls.h"
#include "mfc/dc.h"
#include "mfc/dialog.h"
#include "mfc/gdi.h"
#include "mfc/module_state.h"
#include "mfc/msgmap.h"
#include "mfc/wnd.h"
