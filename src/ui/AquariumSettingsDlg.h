#pragma once
// The aquarium settings dialog: waves volume, bubble count and speed, fog, the front tint and the
// backdrop colour. It owns section "Aquarium Settings" of the settings file: it reads the section
// when it opens and, while open, writes the whole section and hands it to the tank every 100 ms, so
// the tank follows it live. The close box saves once more; Enter and Esc end it without that save.
#include <QBasicTimer>
#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/AquariumSection.h"
#include "scene/ColourCycles.h"
#include "settings/Settings.h"
#include "ui/ColorButton.h"
#include "ui/RoundSlider.h"

class QWindow;

// A picture that reports clicks: the dialog's check boxes and radio buttons.
class CBitmapStatic : public QLabel {
    Q_OBJECT
public:
    explicit CBitmapStatic(QWidget* parent = nullptr);
    // Whether the "on" picture shows.
    bool IsOn() const { return m_on; }
    void Show(const QPixmap& picture, bool on);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_on = false;
};

// A group box without a title: an etched frame (a shadow line with a light line inside it) whose
// top runs where a title's middle would be. It draws nothing inside and lets clicks through.
class CGroupFrame : public QWidget {
    Q_OBJECT
public:
    explicit CGroupFrame(QWidget* parent = nullptr);
    // Where the top line runs, from the box's top.
    int FrameTop() const;

    static const QColor kShadow;
    static const QColor kLight;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CAquariumSettingsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    static constexpr int kSaveIntervalMs = 100;

    // What it saves is handed to `settings`. The cycling colours' phases it saves are the scene's, as
    // `phases` holds them: it puts the file's there as it loads, and saves what the frames have made
    // of them since.
    CAquariumSettingsDlg(AquariumSettings& settings, ColourPhases& phases, QWidget* parent = nullptr);
    ~CAquariumSettingsDlg() override;

    // Opens (loads the section, starts the timer), centres the dialog on its owner (the given
    // window, else the active one) and runs it: IDOK, IDCANCEL, or -1 without a user interface.
    int DoModal(QWindow* owner = nullptr);
    void OnInitDialog();

    void LoadSettings();
    void SaveSettings();
    // Any slider moved: all four positions into the values, the waves volume at once.
    void OnVScroll();

    void OnFrontColor();
    void OnBackColor();
    void OnBackColor1();
    void OnBackColor2();
    void OnLockFront();
    void OnLockBack();
    void OnFrontFixed();
    void OnFrontAuto();
    void OnBackFixed();
    void OnBackGradient();
    void OnBackAuto();
    void OnAbout();

    void accept() override;
    void reject() override;

    // The colour chooser: the chosen colour, or nothing for Cancel. Tests replace it.
    std::function<std::optional<ColorRef>()> m_chooseColor;
    // Runs the skinned about box; tests replace it.
    std::function<void()> m_runAbout;

    CBitmapStatic m_radioBackGradient;
    CBitmapStatic m_radioBackAuto;
    CBitmapStatic m_radioBackFixed;
    CBitmapStatic m_radioFrontAuto;
    CBitmapStatic m_radioFrontFixed;
    CBitmapStatic m_checkLockBack;
    CBitmapStatic m_checkLockFront;
    CRoundSlider m_sliderBubbleSpeed;
    CRoundSlider m_sliderLight;
    CColorButton m_swatchBackColor2;
    CColorButton m_swatchBackColor1;
    CColorButton m_swatchBackColor;
    CColorButton m_swatchFrontColor;
    CRoundSlider m_sliderVolume;
    CRoundSlider m_sliderBubbles;

    // The settings as the dialog holds them.
    AquariumSettings& m_settings;
    ColourPhases& m_phases;
    AquariumSection m_values;

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ChooseColor(CColorButton* swatch, ColorRef& member);
    void Toggle(CBitmapStatic& check, bool& member);
    // Sets one choice of a radio group on and the others off.
    void Choose(CBitmapStatic& chosen, bool& member,
                std::initializer_list<std::pair<CBitmapStatic*, bool*>> others);
    void ShowCheck(CBitmapStatic& check, bool on);
    void ShowRadio(CBitmapStatic& radio, bool on);

    struct Placed {
        QWidget* widget;
        const char* name;
        QRect units;
    };
    // The controls and their places in dialog units.
    std::vector<Placed> Controls();
    // Places everything and sizes the dialog and its face at a scale of its size.
    void LayOut(double scale);

    QPixmap m_bmpCheckOff, m_bmpCheckOn, m_bmpRadioOff, m_bmpRadioOn;
    QPixmap m_corner;
    QCursor m_handCursor;
    QBasicTimer m_timer;
    // Slider positions set by loading are not a user's move.
    bool m_loading = false;
    std::vector<CGroupFrame*> m_groups;
    std::vector<QLabel*> m_labels;
    double m_scale = 1.0;
};
