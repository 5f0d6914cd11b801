#pragma once
// CDialogEx: a CDialog; the components use it for their child dialogs.
#include "afxwin.h"

class CDialogEx : public CDialog {
public:
    using CDialog::CDialog;
};
