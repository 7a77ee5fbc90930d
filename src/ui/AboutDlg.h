#pragma once
// The two about boxes: the skinned one the aquarium dialog opens, with the product's name, version
// and notices, and the plain one of the application (F12), with the icon and an OK button under
// the product's name in its title. Neither touches a setting.
#include <QDialog>
#include <QPixmap>
#include <vector>

#include "ui/SkinFrame.h"

class QLabel;
class QPushButton;
class QWindow;

inline constexpr const char* kProductVersionLine = "Quelvane   Version 1.0";

class CAboutBoxDlg : public CSkinDialog {
    Q_OBJECT
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;

    explicit CAboutBoxDlg(QWidget* parent = nullptr);
    ~CAboutBoxDlg() override;

    // Centres the box on its owner (the given window, else the active one) and runs it: IDOK for
    // Enter, IDCANCEL for Esc or the close cross, -1 without a user interface.
    int DoModal(QWindow* owner = nullptr);

    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void LayOutClient(double scale) override;

private:
    std::vector<QLabel*> m_texts;
};

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;

    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;

    int DoModal(QWindow* owner = nullptr);

    void accept() override;
    void reject() override;

    QPushButton* m_btnOK = nullptr;

private:
    // Places the icon and the button and sizes the box and its face at a scale of its size.
    void LayOut(double scale);

    QLabel* m_icon = nullptr;
    QPixmap m_iconPicture;
};
