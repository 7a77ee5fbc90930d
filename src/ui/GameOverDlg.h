#pragma once
// Tells the player that every fish has been eaten and offers to start again or to leave. The dialog
// changes nothing itself: the caller acts on what DoModal returns.
#include <QDialog>

#include "ui/SkinButton.h"

class QLabel;
class QWindow;

class CGameOverDlg : public QDialog {
    Q_OBJECT
public:
    // Results of the modal run, the identifiers of the two buttons.
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;

    explicit CGameOverDlg(QWidget* parent = nullptr);
    ~CGameOverDlg() override;

    // Runs the dialog modally over its owner (without one, the window the player was looking at):
    // IDOK for "&Restart"; IDCANCEL for "&Exit", Esc or any other way of closing it; -1 when there
    // is no user interface to show it on.
    int DoModal(QWindow* owner = nullptr);

    void accept() override;
    void reject() override;

    CSkinButton m_exit;
    CSkinButton m_restart;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Places the buttons and the message and sizes the dialog and its face at a scale of its size.
    void LayOut(double scale);

    QLabel* m_message = nullptr;
};
