/*
 * Edits one set of aquarium values, m_values, that the controls, the settings file and the running
 * tank share. LoadSettings fills it from the file and shows it in the controls; the click and
 * slider handlers then change it and the pictures, but write nothing themselves. A repeating timer
 * calls SaveSettings, which takes in the current colour phases, writes the file and applies the
 * values to the tank. OnInitDialog has to come before the dialog is shown, since it loads the
 * pictures, sets the slider ranges, reads the values and starts the timer, in that order. Layout
 * is separate from this and can be repeated at another scale.
 */
#include "ui/AquariumSettingsDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/IniFile.h"
#include "shows/WavesSound.h"
#include "ui/AboutDlg.h"
#include "ui/DialogFont.h"
#include "ui/DialogUnits.h"
#include "ui/ResourceBitmap.h"
#include "ui/HandCursor.h"
#include "ui/StaticColour.h"
#include "desktop/OwnedDialog.h"
#include "desktop/OwnTitleBar.h"
#include "desktop/WorkAreaFit.h"

namespace {

// ---------------------------------------------------------------------------------------------------
// The template
// ---------------------------------------------------------------------------------------------------

struct Label {
    // Only the top left corner is given, in dialog units; LayOut takes the size from the text and
    // font.
    int x, y;
    const char* text;
};

// A caption on two lines is two rows here. The labels are made in this order and LayOut finds each
// one's row by index.
const Label kLabels[] = {
    {9, 23, "Waves "},
    {9, 32, "Sound"},
    {32, 48, "Light"},
    {27, 55, "Intensity"},
    {189, 48, "Bubble "},
    {189, 55, "Speed"},
    {213, 23, "Bubble "},
    {213, 32, "Count"},
    {98, 44, "Foreground  Light"},
    {98, 114, "Background Light"},
    {70, 60, "Fix Color"},
    {70, 78, "Auto Gradually Color"},
    {70, 88, "Lock the foreground colors"},
    {71, 129, "Fix Color"},
    {71, 143, "Gradually Color"},
    {71, 160, "Auto Gradually Color"},
    {68, 171, "Lock the background colors"},
};

// The first two boxes are the outer ones, and each of the other four lies inside one of them.
// LayOut matches them to m_groups by index.
const QRect kGroupBoxes[] = {
    QRect(52, 38, 133, 67), QRect(52, 107, 133, 82), QRect(53, 52, 131, 18),
    QRect(53, 70, 131, 28), QRect(53, 120, 131, 34), QRect(53, 154, 131, 28),
};

constexpr QSize kClientUnits(244, 243);

}  // namespace

// ---------------------------------------------------------------------------------------------------

CBitmapStatic::CBitmapStatic(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void CBitmapStatic::Show(const QPixmap& picture, bool on) {
    // This flag only records what is shown. The setting itself is in the dialog's m_values, so a
    // caller has to change both.
    m_on = on;
    setPixmap(picture);
}

void CBitmapStatic::mouseReleaseEvent(QMouseEvent* event) {
    // The click counts at release and only inside the label, so dragging off the picture before
    // letting go cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------------------------------------------

const QColor CGroupFrame::kShadow(128, 128, 128);
const QColor CGroupFrame::kLight(255, 255, 255);

CGroupFrame::CGroupFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

int CGroupFrame::FrameTop() const {
    // Half the line height, rounded down: a font 13 pixels high puts the line at 6.
    return fontMetrics().height() / 2;
}

void CGroupFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect().adjusted(0, FrameTop(), 0, 0);
    // Below two pixels either way there is no room for two rectangles set off by one pixel.
    if (r.width() < 2 || r.height() < 2) return;
    // Etched: the shadow rectangle, then the light one a pixel further right and down.
    const int l = r.left(), t = r.top(), w = r.width(), h = r.height();
    // Light goes first so that shadow wins where the two cross. With l and t at 0, a width of 100
    // and a height of 50, the shadow's right line is at x 98 and the light one at 99, the last
    // column; the bottom lines are at y 48 and 49. They cross at (1, 48) and (98, 1).
    for (const auto& [colour, dx] : {std::pair{kLight, 1}, std::pair{kShadow, 0}}) {
        painter.fillRect(QRect(l + dx, t + dx, w - 1, 1), colour);
        painter.fillRect(QRect(l + dx, t + h - 2 + dx, w - 1, 1), colour);
        painter.fillRect(QRect(l + dx, t + dx, 1, h - 1), colour);
        painter.fillRect(QRect(l + w - 2 + dx, t + dx, 1, h - 1), colour);
    }
}

// ---------------------------------------------------------------------------------------------------

CAquariumSettingsDlg::CAquariumSettingsDlg(AquariumSettings& settings, ColourPhases& phases, QWidget* parent)
    : QDialog(parent, DialogTitleBar(true)),
      m_radioBackGradient(this),
      m_radioBackAuto(this),
      m_radioBackFixed(this),
      m_radioFrontAuto(this),
      m_radioFrontFixed(this),
      m_checkLockBack(this),
      m_checkLockFront(this),
      m_sliderBubbleSpeed(Qt::Vertical, this),
      m_sliderLight(Qt::Vertical, this),
      m_swatchBackColor2(this),
      m_swatchBackColor1(this),
      m_swatchBackColor(this),
      m_swatchFrontColor(this),
      m_sliderVolume(Qt::Vertical, this),
      m_sliderBubbles(Qt::Vertical, this),
      m_settings(settings),
      m_phases(phases) {
    desktop::DrawOwnTitleBar(*this);
    setWindowTitle(QStringLiteral("Quelvane - Aquarium Settings"));

    // Frames first, so every control lies above them; clicks go through them.
    for (std::size_t g = 0; g < std::size(kGroupBoxes); ++g) {
        m_groups.push_back(new CGroupFrame(this));
        // The controls are members and became children of the dialog before the frames did, so by
        // order of creation alone the frames would cover them.
        m_groups.back()->lower();
    }
    for (const Label& l : kLabels) {
        m_labels.push_back(new QLabel(QString::fromLatin1(l.text), this));
        m_labels.back()->setTextFormat(Qt::PlainText);
    }
    for (const Placed& p : Controls()) {
        p.widget->setObjectName(QString::fromLatin1(p.name));
        p.widget->raise();
    }
    // Has to follow the loops above, because it goes through m_groups and m_labels.
    LayOut(1.0);

    // Each slider on its own shade of the dialog's blue-grey.
    m_sliderVolume.SetBackground(QColor(152, 157, 171));
    m_sliderLight.SetBackground(QColor(172, 176, 187));
    m_sliderBubbleSpeed.SetBackground(QColor(186, 187, 199));
    m_sliderBubbles.SetBackground(QColor(161, 164, 178));
    ApplyCtlColor(this);

    // Setting a slider from code also emits valueChanged, so m_loading holds that path back while
    // values are loaded. The release signal stores the positions once more at the end of a drag,
    // which does no harm, as OnVScroll just copies what the sliders show.
    for (CRoundSlider* s : {&m_sliderVolume, &m_sliderLight, &m_sliderBubbleSpeed, &m_sliderBubbles}) {
        connect(s, &QAbstractSlider::valueChanged, this, [this] {
            if (!m_loading) OnVScroll();
        });
        connect(s, &QAbstractSlider::sliderReleased, this, &CAquariumSettingsDlg::OnVScroll);
    }
    connect(&m_swatchFrontColor, &QPushButton::clicked, this, &CAquariumSettingsDlg::OnFrontColor);
    connect(&m_swatchBackColor, &QPushButton::clicked, this, &CAquariumSettingsDlg::OnBackColor);
    connect(&m_swatchBackColor1, &QPushButton::clicked, this, &CAquariumSettingsDlg::OnBackColor1);
    connect(&m_swatchBackColor2, &QPushButton::clicked, this, &CAquariumSettingsDlg::OnBackColor2);
    connect(&m_checkLockFront, &CBitmapStatic::clicked, this, &CAquariumSettingsDlg::OnLockFront);
    connect(&m_checkLockBack, &CBitmapStatic::clicked, this, &CAquariumSettingsDlg::OnLockBack);
    connect(&m_radioFrontFixed, &CBitmapStatic::clicked, this, &CAquariumSettingsDlg::OnFrontFixed);
    connect(&m_radioFrontAuto, &CBitmapStatic::clicked, this, &CAquariumSettingsDlg::OnFrontAuto);
    connect(&m_radioBackFixed, &CBitmapStatic::clicked, this, &CAquariumSettingsDlg::OnBackFixed);
    connect(&m_radioBackGradient, &CBitmapStatic::clicked, this, &CAquariumSettingsDlg::OnBackGradient);
    connect(&m_radioBackAuto, &CBitmapStatic::clicked, this, &CAquariumSettingsDlg::OnBackAuto);

    // The colour chooser belongs to this dialog: it stands over it, and this dialog is the active
    // one again once it closes.
    m_chooseColor = [this]() -> std::optional<ColorRef> {
        QColorDialog chooser(QColor(0, 0, 0), this);
        desktop::CWorkAreaFit::Attach(&chooser);
        // Nothing returned means that ChooseColor leaves both the swatch and the value as they
        // were.
        if (desktop::ExecOverOwner(chooser) != QDialog::Accepted) return std::nullopt;
        const QColor chosen = chooser.selectedColor();
        // An invalid QColor has zero components and would otherwise be taken for black.
        if (!chosen.isValid()) return std::nullopt;
        return CColorButton::FromQColor(chosen);
    };
    // The box is made without a parent, so its DoModal does the centring itself. It lives on the
    // stack and is gone once DoModal returns.
    m_runAbout = [] {
        CAboutBoxDlg about;
        about.DoModal();
    };
    desktop::CWorkAreaFit::Attach(this, DialogWindowSize(*this, kClientUnits),
                                  [this](double scale) { LayOut(scale); });
}

// The controls are both members and children of the dialog. Members are destroyed before the
// QDialog base, and each then leaves its parent's list of children, so Qt doesn't delete them a
// second time. The frames and labels were made with new and are deleted by Qt as children.
CAquariumSettingsDlg::~CAquariumSettingsDlg() = default;

// Builds the list afresh at each call, with pointers to this dialog's own members. The constructor
// takes names and stacking from it and LayOut takes places, so a new control needs a row here to
// get either.
std::vector<CAquariumSettingsDlg::Placed> CAquariumSettingsDlg::Controls() {
    return {
        {&m_sliderVolume, "volume", QRect(12, 40, 11, 146)},
        {&m_sliderLight, "light", QRect(37, 62, 12, 101)},
        {&m_sliderBubbleSpeed, "bubbleSpeed", QRect(191, 62, 12, 101)},
        {&m_sliderBubbles, "bubbles", QRect(217, 40, 11, 146)},
        {&m_swatchFrontColor, "frontColor", QRect(123, 57, 44, 11)},
        {&m_swatchBackColor, "backColor", QRect(124, 126, 48, 11)},
        {&m_swatchBackColor1, "backColor1", QRect(124, 142, 24, 11)},
        {&m_swatchBackColor2, "backColor2", QRect(148, 142, 24, 11)},
        {&m_radioFrontFixed, "frontFixed", QRect(57, 60, 8, 8)},
        {&m_radioFrontAuto, "frontAuto", QRect(57, 78, 8, 8)},
        {&m_checkLockFront, "lockFront", QRect(57, 88, 8, 8)},
        {&m_radioBackFixed, "backFixed", QRect(58, 129, 8, 8)},
        {&m_radioBackGradient, "backGradient", QRect(58, 143, 8, 8)},
        {&m_radioBackAuto, "backAuto", QRect(58, 160, 8, 8)},
        {&m_checkLockBack, "lockBack", QRect(58, 171, 8, 8)},
    };
}

void CAquariumSettingsDlg::LayOut(double scale) {
    // Kept for paintEvent, which draws the corner picture at the same scale.
    m_scale = scale;
    // The font comes before the labels are measured; adjustSize below would otherwise fit them to
    // the old one.
    setFont(DialogFont(ScaledPixels(11, scale)));
    setFixedSize(DialogWindowSize(*this, kClientUnits, scale));
    for (std::size_t g = 0; g < m_groups.size(); ++g)
        m_groups[g]->setGeometry(DialogUnitsIn(*this, kGroupBoxes[g], scale));
    for (std::size_t l = 0; l < m_labels.size(); ++l) {
        m_labels[l]->move(DialogUnitsIn(*this, QRect(kLabels[l].x, kLabels[l].y, 0, 0), scale).topLeft());
        m_labels[l]->adjustSize();
    }
    for (const Placed& p : Controls()) p.widget->setGeometry(DialogUnitsIn(*this, p.units, scale));
    // The check boxes' and radio buttons' pictures fill their smaller places.
    for (CBitmapStatic* picture :
         {&m_radioBackGradient, &m_radioBackAuto, &m_radioBackFixed, &m_radioFrontAuto, &m_radioFrontFixed,
          &m_checkLockBack, &m_checkLockFront})
        picture->setScaledContents(scale != 1.0);
    // The corner picture is painted by the dialog itself, so a new scale needs a repaint even if
    // the size stays the same.
    update();
}

void CAquariumSettingsDlg::OnInitDialog() {
    // The pictures must be there before LoadSettings, which puts them on the check boxes and radio
    // buttons.
    m_bmpCheckOff = LoadBitmapResource(274);
    m_bmpCheckOn = LoadBitmapResource(275);
    m_bmpRadioOff = LoadBitmapResource(277);
    m_bmpRadioOn = LoadBitmapResource(276);
    m_corner = LoadBitmapResource(272);

    // setRange moves a value that lies outside the new range and then emits valueChanged. Without
    // the flag, OnVScroll would store these passing positions and set the waves volume from them.
    m_loading = true;
    const struct {
        CRoundSlider* slider;
        const SettingRange& range;
    } sliders[] = {{&m_sliderBubbles, kBubbleSettingRange},
                   {&m_sliderVolume, kWavesVolumeRange},
                   {&m_sliderLight, kFogSettingRange},
                   {&m_sliderBubbleSpeed, kBubbleSpeedRange}};
    // The page is worked out in whole numbers: a range of 0 to 100 gives 20, while 0 to 3 gives 0,
    // which is raised to 1 so that a page step still moves the slider.
    for (const auto& s : sliders) {
        s.slider->setRange(s.range.min, s.range.max);
        // A track bar's page is a fifth of its range.
        s.slider->setPageStep(std::max(1, (s.range.max - s.range.min) / 5));
    }
    m_loading = false;

    // Read before the timer starts, so that the first timed save writes values that came from the
    // file and not the defaults of m_values.
    LoadSettings();
    m_timer.start(kSaveIntervalMs, this);

    m_handCursor = HandCursor();
    for (QWidget* w : std::initializer_list<QWidget*>{
             &m_sliderVolume, &m_sliderLight, &m_sliderBubbleSpeed, &m_sliderBubbles, &m_swatchFrontColor,
             &m_swatchBackColor, &m_swatchBackColor1, &m_swatchBackColor2, &m_radioFrontFixed,
             &m_radioFrontAuto, &m_checkLockFront, &m_radioBackFixed, &m_radioBackGradient, &m_radioBackAuto,
             &m_checkLockBack})
        w->setCursor(m_handCursor);
}

int CAquariumSettingsDlg::DoModal(QWindow* owner) {
    // Leaves before OnInitDialog, so in this case no file is read and no timer is started.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return -1;
    OnInitDialog();
    if (!parentWidget()) CentreOnOwner(this, owner);
    const int result = desktop::ExecShown(*this) == IDOK ? IDOK : IDCANCEL;
    // accept and reject have stopped the timer already; this covers other ways out of the loop.
    // Stopping a stopped QBasicTimer does nothing.
    m_timer.stop();
    return result;
}

// Changes the picture only; callers set the value in m_values themselves.
void CAquariumSettingsDlg::ShowCheck(CBitmapStatic& check, bool on) {
    check.Show(on ? m_bmpCheckOn : m_bmpCheckOff, on);
}

void CAquariumSettingsDlg::ShowRadio(CBitmapStatic& radio, bool on) {
    radio.Show(on ? m_bmpRadioOn : m_bmpRadioOff, on);
}

void CAquariumSettingsDlg::LoadSettings() {
    m_values = ReadAquariumSection(SettingsFilePath());
    // The file's phases go straight into the scene's object, and SaveSettings later fetches them
    // back from there.
    m_phases.frontTint = m_values.frontPhase;
    m_phases.backdrop = m_values.backPhase;
    // Each picture follows its own flag. Nothing here makes a radio group exclusive; Choose does
    // that at a click.
    ShowRadio(m_radioFrontFixed, m_values.frontFixed);
    ShowRadio(m_radioFrontAuto, m_values.frontAuto);
    ShowCheck(m_checkLockFront, m_values.frontLocked);
    ShowRadio(m_radioBackFixed, m_values.backFixed);
    ShowRadio(m_radioBackGradient, m_values.backGradient);
    ShowRadio(m_radioBackAuto, m_values.backAuto);
    ShowCheck(m_checkLockBack, m_values.backLocked);
    m_swatchFrontColor.SetColor(m_values.frontColor);
    m_swatchBackColor.SetColor(m_values.backColor);
    m_swatchBackColor1.SetColor(m_values.backColor1);
    m_swatchBackColor2.SetColor(m_values.backColor2);
    // A value outside a slider's range shows at its end; the value itself stays as read.
    m_loading = true;
    // If a slider ends at 100 and the file says 150, the slider shows 100 and m_values keeps 150,
    // because m_loading holds OnVScroll back.
    m_sliderVolume.setValue(m_values.wavesVolume);
    m_sliderBubbles.setValue(m_values.bubbleSetting);
    m_sliderLight.setValue(m_values.fogSetting);
    m_sliderBubbleSpeed.setValue(m_values.bubbleSpeed);
    m_loading = false;
}

void CAquariumSettingsDlg::SaveSettings() {
    // The scene moves the phases on between saves, so they are fetched first; otherwise each save
    // would write the phases that were loaded.
    m_values.frontPhase = m_phases.frontTint;
    m_values.backPhase = m_phases.backdrop;
    WriteAquariumSection(m_values, SettingsFilePath());
    ApplyAquariumSettings(m_settings, AquariumRecord(m_values));
}

// Reads all four sliders whichever one moved. A value kept from the file outside its slider's
// range is therefore replaced by the position shown as soon as one of the sliders is moved.
void CAquariumSettingsDlg::OnVScroll() {
    m_values.wavesVolume = m_sliderVolume.value();
    m_values.bubbleSetting = m_sliderBubbles.value();
    m_values.fogSetting = m_sliderLight.value();
    m_values.bubbleSpeed = m_sliderBubbleSpeed.value();
    // The sound follows the slider without waiting for a save; the other three values reach the
    // tank at the next timer tick.
    SetWavesVolume(m_values.wavesVolume);
}

// The member is a reference into m_values, so the next save picks the new colour up without
// further work here.
void CAquariumSettingsDlg::ChooseColor(CColorButton* swatch, ColorRef& member) {
    // Calling an empty std::function would throw.
    if (!m_chooseColor) return;
    const std::optional<ColorRef> chosen = m_chooseColor();
    if (!chosen) return;
    // Keeps the three colour bytes and drops the top one: 0xFF336699 becomes 0x336699. FromQColor
    // leaves that byte zero, but another chooser put into m_chooseColor may not.
    member = *chosen & 0xFFFFFFu;
    swatch->SetColor(member);
}

void CAquariumSettingsDlg::OnFrontColor() {
    ChooseColor(&m_swatchFrontColor, m_values.frontColor);
}
void CAquariumSettingsDlg::OnBackColor() {
    ChooseColor(&m_swatchBackColor, m_values.backColor);
}
void CAquariumSettingsDlg::OnBackColor1() {
    ChooseColor(&m_swatchBackColor1, m_values.backColor1);
}
void CAquariumSettingsDlg::OnBackColor2() {
    ChooseColor(&m_swatchBackColor2, m_values.backColor2);
}

// The value is flipped first and the picture drawn from it, so the two agree even if they didn't
// before.
void CAquariumSettingsDlg::Toggle(CBitmapStatic& check, bool& member) {
    member = !member;
    ShowCheck(check, member);
}

void CAquariumSettingsDlg::OnLockFront() {
    Toggle(m_checkLockFront, m_values.frontLocked);
}
void CAquariumSettingsDlg::OnLockBack() {
    Toggle(m_checkLockBack, m_values.backLocked);
}

// Clicking the choice that is already on leaves it on. The caller must list every other member of
// the group, since one left out would stay on beside the chosen one.
void CAquariumSettingsDlg::Choose(CBitmapStatic& chosen, bool& member,
                                  std::initializer_list<std::pair<CBitmapStatic*, bool*>> others) {
    member = true;
    ShowRadio(chosen, true);
    for (const auto& [radio, value] : others) {
        *value = false;
        ShowRadio(*radio, false);
    }
}

void CAquariumSettingsDlg::OnFrontFixed() {
    Choose(m_radioFrontFixed, m_values.frontFixed, {{&m_radioFrontAuto, &m_values.frontAuto}});
}
void CAquariumSettingsDlg::OnFrontAuto() {
    Choose(m_radioFrontAuto, m_values.frontAuto, {{&m_radioFrontFixed, &m_values.frontFixed}});
}
void CAquariumSettingsDlg::OnBackFixed() {
    Choose(m_radioBackFixed, m_values.backFixed,
           {{&m_radioBackGradient, &m_values.backGradient}, {&m_radioBackAuto, &m_values.backAuto}});
}
// A click here leaves backGradient true and both backFixed and backAuto false, so one backdrop
// mode is on.
void CAquariumSettingsDlg::OnBackGradient() {
    Choose(m_radioBackGradient, m_values.backGradient,
           {{&m_radioBackFixed, &m_values.backFixed}, {&m_radioBackAuto, &m_values.backAuto}});
}
void CAquariumSettingsDlg::OnBackAuto() {
    Choose(m_radioBackAuto, m_values.backAuto,
           {{&m_radioBackFixed, &m_values.backFixed}, {&m_radioBackGradient, &m_values.backGradient}});
}

void CAquariumSettingsDlg::OnAbout() {
    if (m_runAbout) m_runAbout();
}

// The timer stops before the dialog ends, so no further timed save follows.
void CAquariumSettingsDlg::accept() {
    m_timer.stop();
    done(IDOK);
}

// Cancels nothing that was saved: changes written by earlier timer ticks stay in the file and in
// the tank.
void CAquariumSettingsDlg::reject() {
    m_timer.stop();
    done(IDCANCEL);
}

// The close box saves once more; Enter and Esc do not.
void CAquariumSettingsDlg::closeEvent(QCloseEvent* event) {
    // A close event that finds the dialog already hidden neither saves nor sets a result again.
    // When it does save, the result is still IDCANCEL, so a caller can't tell from the code
    // whether values were saved.
    if (isVisible()) {
        SaveSettings();
        reject();
    }
    event->accept();
}

void CAquariumSettingsDlg::keyPressEvent(QKeyEvent* event) {
    // Enter is handled here because QDialog would only look for a default button to press. Esc
    // goes on to QDialog, which calls reject.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CAquariumSettingsDlg::timerEvent(QTimerEvent* event) {
    // Only this dialog's own timer saves; other timers' events go to the base class.
    if (event->timerId() == m_timer.timerId())
        SaveSettings();
    else
        QDialog::timerEvent(event);
}

void CAquariumSettingsDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Moving before scaling keeps the offset in real pixels: with an offset of 30 and a scale of
    // 0.5 the picture starts at 30, not at 15.
    painter.translate(contentsRect().topLeft());
    painter.scale(m_scale, m_scale);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_scale != 1.0);
    if (!m_corner.isNull()) painter.drawPixmap(0, 0, m_corner);
}
