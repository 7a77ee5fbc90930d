#include "ui/ToolPopupDlg.h"

CToolPopupDlg::CToolPopupDlg(QWidget* parent) : QDialog(parent) {}

CToolPopupDlg::~CToolPopupDlg() = default;
