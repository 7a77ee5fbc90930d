/*
 * Builds and runs two settings windows that edit models living outside them, one for music and one
 * for pictures. A click or key edit goes from a widget to OnCommand or a small handler, from there
 * to the show held by reference, and the show calls m_changed so that ShowState or ShowRows copies
 * its data back into the widgets. The constructor places and wires the controls, Create fills
 * them, and the costly fonts, cursors and column widths wait for DressForFirstOpening. Closing a
 * window or pressing Esc hides it and saves. The helpers at the top load resources, fit the
 * caption font and keep Enter away from the controls.
 */
#include "ui/ModelessDialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>
#include <QValidator>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "desktop/MessageDialog.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "settings/Settings.h"
#include "ui/DialogFont.h"
#include "ui/DialogUnits.h"
#include "ui/GridListCtrl.h"
#include "ui/OpenFileDialog.h"
#include "ui/StaticColour.h"

namespace {

// Cursor 281 with its hot spot; the desktop's pointing hand when it is missing.
QCursor DialogHandCursor() {
    const QString path = QString::fromStdString(platform::ResourcePath("CURSOR", 281));
    // A picture that is missing or cannot be decoded gives a null pixmap, and that is what selects
    // the desktop's hand.
    QPixmap picture(path);
    if (picture.isNull()) return QCursor(Qt::PointingHandCursor);
    // The hot spot stays at the top left corner, 0,0, unless the resource yields exactly two
    // parts.
    int x = 0, y = 0;
    std::vector<std::uint8_t> hot;
    if (platform::LoadResource("CURSOR", 281, hot)) {
        // The bytes are read as text holding x and y separated by spaces: "5 0" splits into two
        // parts and gives x = 5, y = 0. Empty parts are skipped, so extra spaces do no harm, and a
        // part that is not a number counts as 0.
        const QStringList parts =
            QString::fromLatin1(reinterpret_cast<const char*>(hot.data()), static_cast<qsizetype>(hot.size()))
                .split(' ', Qt::SkipEmptyParts);
        if (parts.size() == 2) x = parts[0].trimmed().toInt(), y = parts[1].trimmed().toInt();
    }
    return QCursor(picture, x, y);
}

// The controls a click acts on show the hand.
void GiveHandCursor(std::initializer_list<QWidget*> controls) {
    // Loaded once per call and shared by the whole list, so the picture is not decoded again for
    // each control.
    const QCursor hand = DialogHandCursor();
    for (QWidget* w : controls) w->setCursor(hand);
}

// Gives a null pixmap when the file is missing or unreadable, so a caller has to test isNull()
// before it relies on the picture.
QPixmap BitmapResource(int id) {
    return QPixmap(QString::fromStdString(platform::ResourcePath("BITMAP", id)));
}

// The label belongs to the dialog through its parent, so nobody deletes it by hand. Plain text
// keeps Qt from reading markup into a caption. The rectangle is in dialog units, not pixels.
QLabel* Label(CSkinDialog& dialog, const QString& text, const QRect& units) {
    auto* label = new QLabel(text, &dialog);
    label->setTextFormat(Qt::PlainText);
    dialog.PlaceInClient(*label, units);
    return label;
}

// Fills the whole dialog with its window colour first, so the face is complete even when the
// corner bitmap is missing. The corner is then drawn from the client area's top left at the
// dialog's scale; save and restore keep that shift and scale from leaking into whatever is painted
// afterwards.
void PaintCorner(QPainter& painter, const CSkinDialog& dialog) {
    painter.fillRect(dialog.rect(), dialog.palette().window());
    const QPixmap corner = BitmapResource(272);
    if (corner.isNull()) return;
    painter.save();
    painter.translate(dialog.ClientRect().topLeft());
    painter.scale(dialog.Scale(), dialog.Scale());
    // Smoothing is needed only when the bitmap is really resized; at a scale of 1.0 the pixels are
    // copied as they are.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, dialog.Scale() != 1.0);
    painter.drawPixmap(0, 0, corner);
    painter.restore();
}

// The dialog face at a scale, as small as it must be for the captions of buttons of `units`.
QFont FittedFont(const QSize& units, const QStringList& captions, double scale) {
    // Each caption is paired with the same button size in pixels at this scale, and the fitting
    // starts from the 13 pixel face, itself scaled. The callers pass only some of their captions,
    // so a new longer caption must be added to their lists to be taken into account.
    const QSize button = DialogUnitsSize(units.width(), units.height(), scale);
    std::vector<SkinButtonCaption> fitted;
    for (const QString& caption : captions) fitted.push_back({caption, button.width(), button.height()});
    return FitCaptionFont(DialogFont(ScaledPixels(13, scale)), fitted);
}

// The picture controls show their bitmaps at the dialog's scale.
void ScalePictures(std::initializer_list<CClickPicture*> pictures, double scale) {
    for (CClickPicture* p : pictures) p->SetScale(scale);
}

// The interval takes digits only (the ASCII ones), and may be empty.
class CDigitsValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Answers Acceptable or Invalid and never Intermediate. "12" passes, "12a" is Invalid and the
    // line edit refuses that keystroke, and an empty text skips the loop and passes. There is no
    // upper limit on the number of digits.
    State validate(QString& input, int&) const override {
        for (const QChar c : input)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return Invalid;
        return Acceptable;
    }
};

// Enter and Return never reach a control of these dialogs: their OK does nothing, and a focused
// push button would click itself (F7 then Enter would empty the picture list).
class CEnterGuard : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the event before the watched control sees it. Only the key press is
    // stopped; every other event takes the normal way.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Puts the guard on every control the dialog has now; no push button is a default one either.
void GuardEnter(QWidget& dialog) {
    // The guard is found again by its object name, so repeated calls share one object instead of
    // stacking a new one each time. It is a child of the dialog and goes away with it.
    static const QString kName = QStringLiteral("enterGuard");
    QObject* guard = dialog.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly);
    if (!guard) {
        guard = new CEnterGuard(&dialog);
        guard->setObjectName(kName);
    }
    // Only controls that exist at this moment are reached, which is why the dialogs call this at
    // the end of construction and again at every showing.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // Installing again only moves the filter to the front.
    for (QWidget* w : dialog.findChildren<QWidget*>()) w->installEventFilter(guard);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Picture controls
// ---------------------------------------------------------------------------------------------------

CClickPicture::CClickPicture(int id, QWidget* parent) : QWidget(parent), m_id(id) {}

// Only notes the number and asks for a repaint; the bitmap itself is read in paintEvent, so
// calling this on a hidden dialog costs no decoding.
void CClickPicture::SetBitmap(int bitmapId) {
    m_bitmapId = bitmapId;
    update();
}

void CClickPicture::paintEvent(QPaintEvent*) {
    // Read when first painted: a dialog that is never opened decodes no picture.
    if (m_pictureId != m_bitmapId) {
        // The number is noted even when loading fails, so a missing bitmap is not looked up again
        // at every repaint, only after another number has been set. Number 0 equals the initial
        // m_pictureId, so a control without a bitmap loads nothing.
        m_picture = BitmapResource(m_bitmapId);
        m_pictureId = m_bitmapId;
    }
    if (m_picture.isNull()) return;
    QPainter p(this);
    p.scale(m_scale, m_scale);
    p.setRenderHint(QPainter::SmoothPixmapTransform, m_scale != 1.0);
    p.drawPixmap(0, 0, m_picture);
}

void CClickPicture::SetScale(double scale) {
    m_scale = scale;
    update();
}

// The control that took the press also gets the release, wherever the pointer is by then. The test
// against rect() lets the user cancel a click by dragging off the picture before letting go.
void CClickPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Command(m_id);
}

// ---------------------------------------------------------------------------------------------------
// Music settings: the dialog edits the music
// ---------------------------------------------------------------------------------------------------

namespace {
// These numbers have a meaning only within this dialog's OnCommand. 1008 is the own-music switch
// here and the add button in the picture dialog, so a command must never be passed from one dialog
// to the other.
constexpr int kMusicAdd = 1017, kMusicRemove = 1018, kMusicRemoveAll = 1019, kMusicPlay = 1021,
              kMusicStop = 1022, kMusicOwn = 1008, kMusicRepeatOne = 1054, kMusicRepeatAll = 1048,
              kMusicRandom = 1049;
// The two pairs run in opposite order: off comes first for the check box, on comes first for the
// radio button.
constexpr int kCheckOff = 274, kCheckOn = 275, kRadioOn = 276, kRadioOff = 277;
}  // namespace

// The order matters towards the end: the controls are made and wired first, then the show gets its
// callbacks, and the Enter guard comes last because it covers only children that already exist.
// The rows and the volume are not filled in here but in Create.
CMusicSettingsDlg::CMusicSettingsDlg(QWidget* parent, CMusicShow& show)
    : CSkinDialog(QStringLiteral("Custom Music(V1.9.1)"), 50, parent),
      m_stopButton(QStringLiteral("Stop"), this),
      m_playButton(QStringLiteral("Play"), this),
      m_removeButton(QStringLiteral("Remove"), this),
      m_removeAllButton(QStringLiteral("Remove All"), this),
      m_addButton(QStringLiteral("Add Music"), this),
      m_randomPicture(kMusicRandom, this),
      m_repeatAllPicture(kMusicRepeatAll, this),
      m_repeatOnePicture(kMusicRepeatOne, this),
      m_ownMusicPicture(kMusicOwn, this),
      m_repeatAllLed(1024, QStringLiteral("2"), this),
      m_randomLed(1025, QStringLiteral("3"), this),
      m_repeatOneLed(1023, QStringLiteral("1"), this),
      m_playlist(this),
      m_volumeSlider(Qt::Horizontal, this),
      m_show(show) {
    setWindowTitle(QStringLiteral("Quelvane - Music Settings"));
    SetClientSize(DialogUnitsSize(249, 161));

    PlaceInClient(m_playlist, QRect(7, 7, 235, 80));
    PlaceInClient(m_ownMusicPicture, QRect(7, 93, 8, 8));
    Label(*this, QStringLiteral("Use your own music"), QRect(18, 93, 80, 9));
    PlaceInClient(m_repeatOnePicture, QRect(7, 107, 8, 8));
    Label(*this, QStringLiteral("Repeat One"), QRect(18, 107, 50, 9));
    PlaceInClient(m_repeatAllPicture, QRect(72, 107, 8, 8));
    Label(*this, QStringLiteral("Repeat All"), QRect(83, 107, 50, 9));
    PlaceInClient(m_randomPicture, QRect(137, 107, 8, 8));
    Label(*this, QStringLiteral("Random "), QRect(148, 107, 40, 9));
    Label(*this, QStringLiteral("Volume"), QRect(120, 93, 30, 9));
    PlaceInClient(m_volumeSlider, QRect(152, 91, 90, 12));
    m_volumeSlider.SetBackground(QColor(154, 159, 172));
    int x = 7;
    // Five buttons 44 units wide with a gap of 4: they start at 7, 55, 103, 151 and 199, and the
    // last ends at 243 of the 249 units. The order of this list is the order on screen.
    for (CSkinButton* b : {&m_addButton, &m_removeButton, &m_removeAllButton, &m_playButton, &m_stopButton}) {
        PlaceInClient(*b, QRect(x, 138, 44, 14));
        x += 48;
    }

    // Kept but never shown: the lamps, the position bar and the player's host.
    m_playerHost = new QLabel(QStringLiteral("Static"), this);
    m_positionSlider = new QSlider(Qt::Horizontal, this);
    // Children become visible together with their dialog unless they were hidden explicitly, so
    // each of these needs its own hide().
    for (QWidget* hidden :
         {static_cast<QWidget*>(&m_repeatAllLed), static_cast<QWidget*>(&m_randomLed),
          static_cast<QWidget*>(&m_repeatOneLed), m_playerHost, static_cast<QWidget*>(m_positionSlider)})
        hidden->hide();

    m_addButton.setObjectName(QStringLiteral("add"));
    m_removeButton.setObjectName(QStringLiteral("remove"));
    m_removeAllButton.setObjectName(QStringLiteral("removeAll"));
    m_playButton.setObjectName(QStringLiteral("play"));
    m_stopButton.setObjectName(QStringLiteral("stop"));
    m_playlist.setObjectName(QStringLiteral("playlist"));

    connect(&m_addButton, &QPushButton::clicked, this, [this] { OnCommand(kMusicAdd); });
    connect(&m_removeButton, &QPushButton::clicked, this, [this] { OnCommand(kMusicRemove); });
    connect(&m_removeAllButton, &QPushButton::clicked, this, [this] { OnCommand(kMusicRemoveAll); });
    connect(&m_playButton, &QPushButton::clicked, this, [this] { OnCommand(kMusicPlay); });
    connect(&m_stopButton, &QPushButton::clicked, this, [this] { OnCommand(kMusicStop); });
    // A picture sends its own number with the signal and can be connected directly, whereas a
    // button's clicked signal carries none and needs a lambda to supply it.
    for (CClickPicture* p : {&m_randomPicture, &m_repeatAllPicture, &m_repeatOnePicture, &m_ownMusicPicture})
        connect(p, &CClickPicture::Command, this, &CMusicSettingsDlg::OnCommand);
    connect(&m_volumeSlider, &QSlider::valueChanged, this, [this](int value) { m_show.SetVolume(value); });
    // The view's selection is passed on as a row index, with -1 for no selection. ShowState
    // changes the selection too and blocks this signal while it does so.
    connect(&m_playlist, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> items = m_playlist.selectedItems();
        m_show.SelectRow(items.isEmpty() ? -1 : m_playlist.indexOfTopLevelItem(items.first()));
    });
    // Both callbacks hold a bare pointer to this dialog, so the destructor has to clear them. The
    // first refreshes everything; the second moves only the position bar and leaves its range as
    // the last full refresh set it.
    m_show.m_changed = [this] { ShowState(); };
    m_show.m_positionRead = [this] { m_positionSlider->setValue(m_show.Playlist().m_position); };
    // What an edit of the list has to say stands over this window.
    m_show.SetMessageOwner(desktop::MessageOwnerOf(this));

    ApplyCtlColor(this);
    GuardEnter(*this);
}

// The show outlives the dialog, so a callback or message owner left in place would refer to a
// destroyed window.
CMusicSettingsDlg::~CMusicSettingsDlg() {
    m_show.m_changed = nullptr;
    m_show.m_positionRead = nullptr;
    m_show.SetMessageOwner({});
}

// The font, the cursors and the column width wait for the first opening: measuring text loads the
// font machinery, and the dialog usually stays hidden for the whole run.
void CMusicSettingsDlg::DressForFirstOpening() {
    // Earlier layouts stopped before the font and the column width, so the layout is run again
    // here. That works only if Dressed() already answers true at this point.
    LayOutClient(Scale());
    GiveHandCursor({&m_addButton, &m_removeButton, &m_removeAllButton, &m_playButton, &m_stopButton,
                    &m_volumeSlider, &m_ownMusicPicture, &m_repeatAllPicture, &m_randomPicture,
                    &m_repeatOnePicture});
}

void CMusicSettingsDlg::LayOutClient(double scale) {
    // Done before the Dressed() test because setting a scale only stores a number and asks for a
    // repaint; no bitmap or font is loaded by it.
    ScalePictures({&m_randomPicture, &m_repeatAllPicture, &m_repeatOnePicture, &m_ownMusicPicture}, scale);
    // Fonts and measures wait for the first opening (DressForFirstOpening).
    if (!Dressed()) return;
    // 44 by 14 units is the button size used in the constructor. Change one and the other must
    // follow, or the font is fitted to the wrong box.
    setFont(FittedFont(QSize(44, 14), {QStringLiteral("Add Music"), QStringLiteral("Remove All")}, scale));
    m_playlist.setColumnWidth(0, ScaledPixels(467, scale));
}

bool CMusicSettingsDlg::Create() {
    OnInitDialog();
    return true;
}

void CMusicSettingsDlg::OnInitDialog() {
    m_playlist.setColumnCount(1);
    m_playlist.setHeaderLabels({QStringLiteral("Music List")});
    m_playlist.header()->setDefaultAlignment(Qt::AlignCenter);
    QPalette pal = m_playlist.palette();
    pal.setColor(QPalette::Base, QColor(207, 184, 130));
    pal.setColor(QPalette::Text, QColor(0, 0, 255));
    m_playlist.setPalette(pal);

    for (CLedButton* led : {&m_randomLed, &m_repeatAllLed, &m_repeatOneLed}) {
        led->SetChecked(led == &m_repeatOneLed);
        led->SetColors(QColor(0, 255, 0), QColor(0, 0, 0));
    }
    {
        // Without the blocker, setRange could clamp the slider's starting value and report it
        // through valueChanged, so SetVolume would run before the show's own volume is read on the
        // last line of this block.
        const QSignalBlocker quiet(&m_volumeSlider);
        m_volumeSlider.setRange(kMusicVolumeMin, kMusicVolumeMax);
        m_volumeSlider.setValue(m_show.Volume());
    }
    ShowState();
}

void CMusicSettingsDlg::SaveSettings() {
    m_show.SaveSettings();
}

void CMusicSettingsDlg::OnAddMusic() {
    // Tested before the file is asked for, so the user does not pick a track in vain. The
    // comparison also holds for a list that is already longer than the limit.
    if (m_show.Playlist().GetTrackCount() >= kMaxSavedTracks) {
        platform::ShowMessage("The playlist holds at most " + std::to_string(kMaxSavedTracks) + " tracks.",
                              platform::kAppName, desktop::MessageOwnerOf(this));
        return;
    }
    // The chooser hands the name over as bytes, so a name that is not UTF-8 is kept as it is.
    const std::string path =
        m_askForFile ? m_askForFile().toStdString() : CFileChooser::Ask(MusicFileKind(), this);
    if (path.empty()) return;
    m_show.AddTrack(path);
}

// Does not refresh the widgets itself: after Create, they follow the model only through the show's
// m_changed callback. Unknown numbers are ignored.
void CMusicSettingsDlg::OnCommand(int id) {
    switch (id) {
        case kMusicAdd:
            OnAddMusic();
            break;
        case kMusicRemove:
            m_show.RemoveSelectedTrack();
            break;
        case kMusicRemoveAll:
            m_show.RemoveAllTracks();
            break;
        case kMusicPlay:
            m_show.Play();
            break;
        case kMusicStop:
            m_show.Stop();
            break;
        case kMusicOwn:
            m_show.ToggleOwnMusic();
            break;
        case kMusicRepeatOne:
            m_show.SetMode(CMusicPlaylist::kRepeatOne);
            break;
        case kMusicRepeatAll:
            m_show.SetMode(CMusicPlaylist::kRepeatAll);
            break;
        case kMusicRandom:
            m_show.SetMode(CMusicPlaylist::kRandom);
            break;
        default:
            break;
    }
}

void CMusicSettingsDlg::ShowState() {
    const CMusicPlaylist& list = m_show.Playlist();
    // The rows, when the list changed.
    const std::vector<std::string>& paths = list.Paths();
    // The sizes are compared first, so paths[i] stays in range, and the loop stops at the first
    // difference. An unchanged list keeps its row items, which spares a rebuild each time only a
    // switch or the position changed.
    bool same = m_playlist.topLevelItemCount() == static_cast<int>(paths.size());
    for (int i = 0; same && i < m_playlist.topLevelItemCount(); ++i)
        same = CGridListCtrl::RowPath(m_playlist.topLevelItem(i)) == paths[i];
    if (!same) {
        const QSignalBlocker quiet(&m_playlist);
        m_playlist.clear();
        for (const std::string& path : paths) m_playlist.addTopLevelItem(CGridListCtrl::MakePathRow(path, 1));
    }
    {
        // clearSelection would otherwise reach the selection handler and report row -1 to the show
        // before m_selectedRow is read on the next line.
        const QSignalBlocker quiet(&m_playlist);
        m_playlist.clearSelection();
        // topLevelItem returns null for an index outside the list, so -1 or an outdated row simply
        // leaves nothing selected.
        if (QTreeWidgetItem* item = m_playlist.topLevelItem(list.m_selectedRow)) item->setSelected(true);
    }
    m_playlist.UpdatePlayingRow();

    m_ownMusicPicture.SetBitmap(list.m_ownMusicOn ? kCheckOn : kCheckOff);
    m_repeatOnePicture.SetBitmap(list.m_repeatOneOn ? kRadioOn : kRadioOff);
    m_repeatAllPicture.SetBitmap(list.m_repeatAllOn ? kRadioOn : kRadioOff);
    m_randomPicture.SetBitmap(list.m_randomOn ? kRadioOn : kRadioOff);
    // While a track plays the list stays as it is; "Stop" is always there.
    const bool idle = !list.IsPlaying();
    for (CSkinButton* b : {&m_addButton, &m_removeButton, &m_removeAllButton, &m_playButton})
        b->setEnabled(idle);
    // The range must come before the value, because a slider clamps its value to the current
    // range: with an old maximum of 100, a position of 250 in a track of 300 would stick at 100. A
    // negative maximum is treated as 0.
    m_positionSlider->setRange(0, std::max(list.m_positionMax, 0));
    m_positionSlider->setValue(list.m_position);
}

void CMusicSettingsDlg::closeEvent(QCloseEvent* event) {
    // Closing only hides: the music goes on.
    event->ignore();
    hide();
    SaveSettings();
}

// Esc hides and saves; the music and the slideshow go on.
void CMusicSettingsDlg::reject() {
    // The base class's reject is not called, so Esc takes the same path as closing: hide first,
    // then save.
    hide();
    SaveSettings();
}

void CMusicSettingsDlg::keyPressEvent(QKeyEvent* event) {
    // Enter does nothing: the dialog stays open.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    // The guard sits on the child controls, not on the dialog itself; the test above covers an
    // Enter that reaches the dialog directly.
    CSkinDialog::keyPressEvent(event);
}

void CMusicSettingsDlg::showEvent(QShowEvent* event) {
    CSkinDialog::showEvent(event);
    // Repeated at each showing to take in controls created since the constructor ran.
    GuardEnter(*this);
    // The dialog opens on the list, never on "Stop" or "Remove All".
    m_playlist.setFocus(Qt::OtherFocusReason);
}

void CMusicSettingsDlg::PaintClient(QPainter& painter) {
    PaintCorner(painter, *this);
}

// ---------------------------------------------------------------------------------------------------
// The user's pictures: the dialog edits the picture show
// ---------------------------------------------------------------------------------------------------

namespace {
// Numbers for this dialog's OnCommand only; the last four are also the numbers the lamps are built
// with and send back in their Command signal.
constexpr int kImageAdd = 1008, kImageRemove = 1011, kImageRemoveAll = 1012, kImageOwn = 1014,
              kImageRepeatOne = 1023, kImageRepeatAll = 1024, kImageRandom = 1025;
}  // namespace

CBackgroundSettingsDlg::CBackgroundSettingsDlg(QWidget* parent, CPictureShow& show)
    : CSkinDialog(QStringLiteral("Custom Backgrounds(V1.9.1)"), 50, parent),
      m_removeAllButton(QStringLiteral("Remove All"), this),
      m_removeButton(QStringLiteral("Remove Image"), this),
      m_addButton(QStringLiteral("Add Image"), this),
      m_randomLed(kImageRandom, QStringLiteral("Random "), this),
      m_repeatAllLed(kImageRepeatAll, QStringLiteral("Repeat All"), this),
      m_repeatOneLed(kImageRepeatOne, QStringLiteral("Repeat One"), this),
      m_ownImageLed(kImageOwn, QStringLiteral("Use your own image"), this),
      m_show(show) {
    setWindowTitle(QStringLiteral("Quelvane - Background Settings"));
    SetClientSize(DialogUnitsSize(248, 135));

    // Both are created with the dialog as parent, which owns and deletes them; the buttons and
    // lamps are members instead.
    m_list = new CGridListCtrl(this);
    m_interval = new QLineEdit(this);
    PlaceInClient(*m_list, QRect(7, 7, 234, 72));
    PlaceInClient(m_ownImageLed, QRect(7, 84, 96, 14));
    Label(*this, QStringLiteral("Interval"), QRect(150, 87, 34, 9));
    PlaceInClient(*m_interval, QRect(186, 85, 30, 12));
    Label(*this, QStringLiteral("S"), QRect(220, 87, 8, 9));
    PlaceInClient(m_repeatOneLed, QRect(7, 100, 60, 12));
    PlaceInClient(m_repeatAllLed, QRect(77, 100, 60, 12));
    PlaceInClient(m_randomLed, QRect(147, 100, 60, 12));
    PlaceInClient(m_addButton, QRect(7, 116, 70, 14));
    PlaceInClient(m_removeButton, QRect(88, 116, 70, 14));
    PlaceInClient(m_removeAllButton, QRect(169, 116, 70, 14));
    m_interval->setValidator(new CDigitsValidator(m_interval));

    m_addButton.setObjectName(QStringLiteral("add"));
    m_removeButton.setObjectName(QStringLiteral("remove"));
    m_removeAllButton.setObjectName(QStringLiteral("removeAll"));
    m_list->setObjectName(QStringLiteral("list"));
    m_interval->setObjectName(QStringLiteral("interval"));

    connect(&m_addButton, &QPushButton::clicked, this, [this] { OnCommand(kImageAdd); });
    connect(&m_removeButton, &QPushButton::clicked, this, [this] { OnCommand(kImageRemove); });
    connect(&m_removeAllButton, &QPushButton::clicked, this, [this] { OnCommand(kImageRemoveAll); });
    for (CLedButton* led : {&m_randomLed, &m_repeatAllLed, &m_repeatOneLed, &m_ownImageLed})
        connect(led, &CLedButton::Command, this, &CBackgroundSettingsDlg::OnCommand);
    // itemClicked answers to the user's mouse only, so ShowRows can select rows without setting
    // off ClickRow. A second click on a row that is already selected still counts.
    connect(m_list, &QTreeWidget::itemClicked, this, [this] {
        const int row = GetSelectedRow();
        if (row == -1) return;
        m_show.ClickRow(row);
    });

    ApplyCtlColor(this);
    // Every edit of the interval is kept at once.
    connect(m_interval, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_show.SetInterval(text.toStdString());
        m_show.Touched();
    });
    m_show.m_changed = [this] { ShowRows(); };
    // What an edit of the list has to say, a picture added that cannot load among it, stands over
    // this window.
    m_show.SetMessageOwner(desktop::MessageOwnerOf(this));
    GuardEnter(*this);
}

CBackgroundSettingsDlg::~CBackgroundSettingsDlg() {
    // Cleared for the same reason as in the music dialog: the callback captures this window, and
    // the show lives on after it.
    m_show.m_changed = nullptr;
    m_show.SetMessageOwner({});
}

// The font, the cursors, the column widths, the interval's box and the switch's pictures wait for
// the first opening: they load the font machinery and the picture decoders, and the dialog usually
// stays hidden for the whole run.
void CBackgroundSettingsDlg::DressForFirstOpening() {
    LayOutClient(Scale());
    m_interval->setText(QString::fromStdString(m_show.Interval()));
    GiveHandCursor({&m_addButton, &m_removeButton, &m_removeAllButton, &m_ownImageLed, &m_repeatOneLed,
                    &m_repeatAllLed, &m_randomLed});
    m_ownImageLed.SetIcons(184, 183);
}

void CBackgroundSettingsDlg::LayOutClient(double scale) {
    // Fonts and measures wait for the first opening (DressForFirstOpening).
    if (!Dressed()) return;
    // 70 by 14 units is the size of the three buttons in the constructor. "Remove All" is shorter
    // than the two captions given here.
    setFont(FittedFont(QSize(70, 14), {QStringLiteral("Remove Image"), QStringLiteral("Add Image")}, scale));
    m_list->setColumnWidth(0, ScaledPixels(320, scale));
    m_list->setColumnWidth(1, ScaledPixels(50, scale));
}

bool CBackgroundSettingsDlg::Create() {
    OnInitDialog();
    return true;
}

void CBackgroundSettingsDlg::OnInitDialog() {
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({QStringLiteral("Backgrounds Directory"), QStringLiteral("State")});
    m_list->header()->setDefaultAlignment(Qt::AlignCenter);
    // Both columns keep their own widths; a list wider than them shows empty space on the right.
    m_list->header()->setStretchLastSection(false);
    QPalette pal = m_list->palette();
    pal.setColor(QPalette::Base, QColor(207, 184, 130));
    pal.setColor(QPalette::Text, QColor(0, 0, 255));
    m_list->setPalette(pal);

    // The own-image switch is left out: it gets its pictures from SetIcons at the first opening
    // instead of lamp colours.
    for (CLedButton* led : {&m_randomLed, &m_repeatAllLed, &m_repeatOneLed})
        led->SetColors(QColor(0, 255, 0), QColor(0, 0, 0));
    m_addButton.SetTooltipText(QStringLiteral("Add Aquarium Background"), true);
    m_removeButton.SetTooltipText(QStringLiteral("Remove Aquarium Background"), true);
    m_removeAllButton.SetTooltipText(QStringLiteral("Remove All Aquarium Backgrounds"), true);
    ShowRows();
}

QString CBackgroundSettingsDlg::IntervalText() const {
    // Read from the show and not from the box, which stays empty until the dialog is first opened.
    return QString::fromStdString(m_show.Interval());
}

void CBackgroundSettingsDlg::SaveSettings() {
    m_show.SaveSettings();
}

void CBackgroundSettingsDlg::SaveIfChanged() {
    m_show.SaveIfChanged();
}

void CBackgroundSettingsDlg::AddImage(const std::string& path) {
    m_show.AddImage(path);
}

void CBackgroundSettingsDlg::OnAddImage() {
    // As bytes, like the music list's: a picture whose name is not UTF-8 is kept as it is.
    const std::string chosen =
        m_askForFile ? m_askForFile().toStdString() : CFileChooser::Ask(PictureFileKind(), this);
    if (chosen.empty()) return;
    AddImage(chosen);
}

void CBackgroundSettingsDlg::OnCommand(int id) {
    switch (id) {
        case kImageAdd:
            OnAddImage();
            break;
        case kImageRemove:
            // With no row selected this passes -1, so the show has to cope with an index that
            // names no picture.
            m_show.RemoveImage(GetSelectedRow());
            break;
        case kImageRemoveAll:
            m_show.RemoveAll();
            break;
        case kImageOwn:
            // Hands over the lamp's own state instead of flipping the show's, unlike the music
            // switch. ShowRows below then sets the lamp to whatever the show actually holds.
            m_show.SetOwnImage(m_ownImageLed.GetCheck());
            break;
        case kImageRepeatOne:
            m_show.SetMode(CSlideshow::kRepeatOne);
            break;
        case kImageRepeatAll:
            m_show.SetMode(CSlideshow::kRepeatAll);
            break;
        case kImageRandom:
            m_show.SetMode(CSlideshow::kRandom);
            break;
        default:
            break;
    }
    // Runs after every command, including an add that was cancelled and an unknown number, so the
    // lamps end up matching the show even when it changed nothing.
    ShowRows();
    m_show.Touched();
}

int CBackgroundSettingsDlg::GetSelectedRow() const {
    // Goes by the selected state and not by the current item, and gives the first selected row or
    // -1 when there is none.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->isSelected()) return i;
    return -1;
}

void CBackgroundSettingsDlg::ShowRows() {
    const CSlideshow& show = m_show.Slideshow();
    const std::vector<std::string>& paths = show.Paths();
    // Used only when the rows stay as they are. After a rebuild the old index could stand for
    // another picture, so the selection is dropped: with three pictures, removing row 1 leaves two
    // paths against three rows, the list is rebuilt, and a second "Remove Image" finds no selected
    // row.
    const int selected = GetSelectedRow();
    bool same = m_list->topLevelItemCount() == static_cast<int>(paths.size());
    for (int i = 0; same && i < m_list->topLevelItemCount(); ++i)
        same = CGridListCtrl::RowPath(m_list->topLevelItem(i)) == paths[i];
    if (!same) {
        m_list->clear();
        for (const std::string& path : paths) m_list->addTopLevelItem(CGridListCtrl::MakePathRow(path, 2));
    } else if (QTreeWidgetItem* item = m_list->topLevelItem(selected)) {
        item->setSelected(true);
    }
    // Done for every row even without a rebuild, since a picture can be switched on or off while
    // the paths stay the same.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        item->setText(1, show.IsOn(i) ? QStringLiteral("ON") : QStringLiteral("OFF"));
    }
    m_ownImageLed.SetChecked(m_show.OwnImage());
    // The three lamps are derived from the single m_mode, whereas the music dialog reads a
    // separate flag for each of its modes.
    m_repeatOneLed.SetChecked(show.m_mode == CSlideshow::kRepeatOne);
    m_repeatAllLed.SetChecked(show.m_mode == CSlideshow::kRepeatAll);
    m_randomLed.SetChecked(show.m_mode == CSlideshow::kRandom);
}

void CBackgroundSettingsDlg::closeEvent(QCloseEvent* event) {
    // Closing only hides: the slideshow goes on.
    event->ignore();
    hide();
    SaveSettings();
}

// Esc hides and saves; the music and the slideshow go on.
void CBackgroundSettingsDlg::reject() {
    // As in the music dialog, the base class's reject is left out, so the window is only hidden
    // and its settings are saved.
    hide();
    SaveSettings();
}

void CBackgroundSettingsDlg::keyPressEvent(QKeyEvent* event) {
    // Enter does nothing: the dialog stays open.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    CSkinDialog::keyPressEvent(event);
}

void CBackgroundSettingsDlg::showEvent(QShowEvent* event) {
    CSkinDialog::showEvent(event);
    // Covers controls added since the last showing; the focus is set after the base class has
    // handled the event.
    GuardEnter(*this);
    // The dialog opens on the list, never on "Remove All".
    m_list->setFocus(Qt::OtherFocusReason);
}

void CBackgroundSettingsDlg::PaintClient(QPainter& painter) {
    PaintCorner(painter, *this);
}
