#pragma once
// The fish and the plant settings dialogs: one dialog over the count grid (formats/CountGrid.h), run
// modally. While it is open the counts are saved every 500 ms, and the tank takes the saved counts
// before its next frame, so it follows the dialog live; OK, Enter and the close box save once more,
// Esc closes without that last save. Saving is all the dialog does.
#include <QBasicTimer>
#include <QDialog>
#include <QPixmap>

#include "formats/CountGrid.h"
#include "ui/SkinButton.h"

class CLinkLabel;
class QWindow;

class CCountGridDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    static constexpr int kSaveIntervalMs = 500;

    // The counts are read from and handed to `settings`.
    CCountGridDlg(const CountGridParams& params, AquariumSettings& settings, QWidget* parent = nullptr);
    ~CCountGridDlg() override;

    // Loads the counts, starts the timer, centres the dialog on its owner (the given window, else
    // the active one) and runs it: IDOK or IDCANCEL, -1 without a user interface.
    int DoModal(QWindow* owner = nullptr);
    // What opening does before the dialog shows: the counts from the settings file, the timer.
    void OnInitDialog();

    void OnAdd();
    void OnDelete();
    void OnRandom();
    void OnClear();
    void SaveCounts();

    const CCountGrid& Grid() const { return m_grid; }
    // The scale the dialog is laid out at: 1, or less where the screen's work area cannot hold it.
    double Scale() const { return m_scale; }
    CCountGrid& Grid() { return m_grid; }

    void accept() override;
    void reject() override;

    CSkinButton m_btnClear;
    CSkinButton m_btnRandom;
    CSkinButton m_btnDelete;
    CSkinButton m_btnAdd;
    CLinkLabel* m_link = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Places the buttons and the link and sizes the dialog and its face at a scale of its size.
    void LayOut(double scale);
    // The grid's keys, Enter and Esc; true when the key was taken.
    bool PreTranslateKey(QKeyEvent* event);
    void Changed();

    AquariumSettings& m_settings;
    CCountGrid m_grid;
    QPixmap m_background;
    QBasicTimer m_timer;
    int m_linkTop;  // dialog units
    double m_scale = 1.0;
};

class CFishSettingsDlg : public CCountGridDlg {
    Q_OBJECT
public:
    explicit CFishSettingsDlg(AquariumSettings& settings, QWidget* parent = nullptr)
        : CCountGridDlg(kFishGrid, settings, parent) {}
};

class CPlantSettingsDlg : public CCountGridDlg {
    Q_OBJECT
public:
    explicit CPlantSettingsDlg(AquariumSettings& settings, QWidget* parent = nullptr)
        : CCountGridDlg(kPlantGrid, settings, parent) {}
};
