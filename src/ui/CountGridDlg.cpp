#include "ui/CountGridDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <vector>

#include "settings/Settings.h"
#include "ui/DialogFont.h"
#include "ui/DialogUnits.h"
#include "ui/ResourceBitmap.h"
#include "ui/HandCursor.h"
#include "ui/LinkLabel.h"
#include "desktop/OwnedDialog.h"
#include "desktop/OwnTitleBar.h"
#include "desktop/WorkAreaFit.h"

namespace {

const QColor kBackColour(115, 115, 115);

struct ButtonPlace {
    const char* caption;
    const char* tooltip;
    QRect units;
};

// Client pixels down to dialog units, rounded up.
constexpr int UnitsDown(int pixels) {
    return (pixels * 8 + kDialogBaseUnitY - 1) / kDialogBaseUnitY;
}

// The template below the grid, in dialog units. Both dialogs are as tall as the larger grid needs:
// the fish dialog's link 4 units under that grid's last row, the buttons' row 13 under the link, and
// the dialog's bottom edge 12 under the buttons' top. The grid picture grows a row with every fifth
// kind, and the rest follows it down.
constexpr int GridBottomUnits(int kinds) {
    return UnitsDown(kGridTop + kGridCellHeight * GridRows(kinds));
}
constexpr int kLinkGap = 4;
constexpr int kButtonsTop = GridBottomUnits(kGridMaxKinds) + kLinkGap + 13;
constexpr QSize kClientUnits(256, kButtonsTop + 12);

// The four shown buttons of the template, in dialog units.
constexpr ButtonPlace kAdd{"Add(&A)", "Add Fish", QRect(50, kButtonsTop, 39, 11)};
constexpr ButtonPlace kDelete{"Delete(&D)", "Delete Fish", QRect(89, kButtonsTop, 39, 11)};
constexpr ButtonPlace kRandom{"Random(&R)", "Random  All Fish", QRect(129, kButtonsTop, 44, 11)};
constexpr ButtonPlace kClear{"Clear(&C)", "Clear All Fish", QRect(174, kButtonsTop, 38, 11)};

// The dialog's own face at its size; the counts in the cells are drawn in it.
QFont GridFace(double scale = 1.0) {
    return DialogFont(ScaledPixels(13, scale));
}

// The dialog face, as small as it must be for the captions beside their 15-pixel shift.
QFont GridDialogFont(double scale) {
    std::vector<SkinButtonCaption> captions;
    for (const ButtonPlace* b : {&kAdd, &kDelete, &kRandom, &kClear}) {
        const QSize size = DialogUnits(b->units, scale).size();
        captions.push_back({QString::fromLatin1(b->caption), size.width(), size.height()});
    }
    return FitCaptionFont(GridFace(scale), captions);
}

GridKey GridKeyOf(int key) {
    switch (key) {
        case Qt::Key_A:
            return GridKey::kA;
        case Qt::Key_D:
            return GridKey::kD;
        case Qt::Key_R:
            return GridKey::kR;
        case Qt::Key_C:
            return GridKey::kC;
        case Qt::Key_Left:
            return GridKey::kLeft;
        case Qt::Key_Right:
            return GridKey::kRight;
        case Qt::Key_Up:
            return GridKey::kUp;
        case Qt::Key_Down:
            return GridKey::kDown;
        default:
            return GridKey::kOther;
    }
}

}  // namespace

CCountGridDlg::CCountGridDlg(const CountGridParams& params, AquariumSettings& settings, QWidget* parent)
    : QDialog(parent, DialogTitleBar(true)),
      m_btnClear(QString::fromLatin1(kClear.caption), this),
      m_btnRandom(QString::fromLatin1(kRandom.caption), this),
      m_btnDelete(QString::fromLatin1(kDelete.caption), this),
      m_btnAdd(QString::fromLatin1(kAdd.caption), this),
      m_settings(settings),
      m_grid(params),
      // The link keeps its place above the buttons, and never lies on its own grid's cells.
      m_linkTop(std::max(kButtonsTop - params.linkAboveButtons, GridBottomUnits(params.kinds) + kLinkGap)) {
    desktop::DrawOwnTitleBar(*this);
    setWindowTitle(QString::fromLatin1(params.caption));
    m_background = LoadBitmapResource(params.bitmapId);
    m_link = new CLinkLabel(ProductWebPage(), QStringLiteral("Quelvane on the web"), this);
    m_link->setObjectName(QStringLiteral("link"));
    LayOut(1.0);

    const QCursor hand = HandCursor();
    const std::pair<CSkinButton*, const ButtonPlace*> buttons[] = {
        {&m_btnAdd, &kAdd}, {&m_btnDelete, &kDelete}, {&m_btnRandom, &kRandom}, {&m_btnClear, &kClear}};
    for (const auto& [button, place] : buttons) {
        button->setAutoDefault(false);
        button->setCursor(hand);
        button->SetTooltipText(QString::fromLatin1(place->tooltip), true);
    }
    m_btnAdd.setObjectName(QStringLiteral("add"));
    m_btnDelete.setObjectName(QStringLiteral("delete"));
    m_btnRandom.setObjectName(QStringLiteral("random"));
    m_btnClear.setObjectName(QStringLiteral("clear"));
    connect(&m_btnAdd, &QPushButton::clicked, this, &CCountGridDlg::OnAdd);
    connect(&m_btnDelete, &QPushButton::clicked, this, &CCountGridDlg::OnDelete);
    connect(&m_btnRandom, &QPushButton::clicked, this, &CCountGridDlg::OnRandom);
    connect(&m_btnClear, &QPushButton::clicked, this, &CCountGridDlg::OnClear);

    // Tab walks the buttons left to right, and the dialog opens with the focus on the first, "Add".
    setTabOrder(&m_btnAdd, &m_btnDelete);
    setTabOrder(&m_btnDelete, &m_btnRandom);
    setTabOrder(&m_btnRandom, &m_btnClear);
    m_btnAdd.setFocus();

    // The grid's keys reach the dialog before the focused button sees them.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

    desktop::CWorkAreaFit::Attach(this, DialogWindowSize(*this, kClientUnits),
                                  [this](double scale) { LayOut(scale); });
}

CCountGridDlg::~CCountGridDlg() = default;

void CCountGridDlg::LayOut(double scale) {
    m_scale = scale;
    setFont(GridDialogFont(scale));
    setFixedSize(DialogWindowSize(*this, kClientUnits, scale));
    const std::pair<CSkinButton*, const ButtonPlace*> buttons[] = {
        {&m_btnAdd, &kAdd}, {&m_btnDelete, &kDelete}, {&m_btnRandom, &kRandom}, {&m_btnClear, &kClear}};
    for (const auto& [button, place] : buttons)
        button->setGeometry(DialogUnitsIn(*this, place->units, scale));
    QFont link = font();
    link.setUnderline(true);
    m_link->setFont(link);
    m_link->setGeometry(DialogUnitsIn(*this, QRect(9, m_linkTop, 113, 12), scale));
    m_link->FitToText();
    update();
}

void CCountGridDlg::OnInitDialog() {
    m_grid.Load(SettingsFilePath(), m_settings);
    m_timer.start(kSaveIntervalMs, this);
    update();
}

int CCountGridDlg::DoModal(QWindow* owner) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return -1;
    OnInitDialog();
    if (!parentWidget()) CentreOnOwner(this, owner);
    const int result = desktop::ExecShown(*this) == IDOK ? IDOK : IDCANCEL;
    m_timer.stop();
    return result;
}

void CCountGridDlg::Changed() {
    update();
}

void CCountGridDlg::OnAdd() {
    if (m_grid.Add()) Changed();
}

void CCountGridDlg::OnDelete() {
    if (m_grid.Delete()) Changed();
}

void CCountGridDlg::OnRandom() {
    m_grid.Random();
    Changed();
}

void CCountGridDlg::OnClear() {
    m_grid.Clear();
    Changed();
}

void CCountGridDlg::SaveCounts() {
    // The settings take the counts even when the file does not: the failure is said, and the
    // counts are saved again at the next change and at the end.
    m_grid.Save(SettingsFilePath());
    m_grid.ApplyTo(m_settings);
}

void CCountGridDlg::accept() {
    SaveCounts();
    m_timer.stop();
    done(IDOK);
}

// Esc: the counts of the last tick stay; what changed since is dropped.
void CCountGridDlg::reject() {
    m_timer.stop();
    done(IDCANCEL);
}

void CCountGridDlg::closeEvent(QCloseEvent* event) {
    if (isVisible()) accept();
    event->accept();
}

void CCountGridDlg::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_timer.timerId())
        SaveCounts();
    else
        QDialog::timerEvent(event);
}

void CCountGridDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackColour);
    // The picture, the cells and their counts keep the template's pixels, drawn at the dialog's scale.
    painter.translate(contentsRect().topLeft());
    painter.scale(m_scale, m_scale);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_scale != 1.0);
    if (!m_background.isNull()) painter.drawPixmap(0, 0, m_background);
    painter.setPen(Qt::black);
    // The counts keep the dialog face's size even where the buttons' captions need a smaller one.
    painter.setFont(GridFace());
    for (int k = 0; k < m_grid.Kinds(); ++k) {
        const GridCell c = CCountGrid::Cell(k);
        painter.drawText(QRect(c.left + 2, c.top + 2, kGridCellWidth - 4, kGridCellHeight - 4),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QString::number(m_grid.Count(k)));
    }
    if (m_grid.Selected() >= 0) {
        // The selected cell: an ellipse that inverts what lies under it, outline included.
        const GridCell c = CCountGrid::Cell(m_grid.Selected());
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRect(c.left, c.top, c.right - c.left, c.bottom - c.top));
    }
}

void CCountGridDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint p = ((event->position() - contentsRect().topLeft()) / m_scale).toPoint();
        m_grid.Select(p.x(), p.y());
        Changed();
    }
    QDialog::mousePressEvent(event);
}

// The first press of a left double click has selected the cell under it; the second adds one. A
// right double click removes one from the selected kind wherever it is.
void CCountGridDlg::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnAdd();
    if (event->button() == Qt::RightButton) OnDelete();
    QDialog::mouseDoubleClickEvent(event);
}

// One step per turn of the wheel, however far it turned.
void CCountGridDlg::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta > 0) OnAdd();
    if (delta < 0) OnDelete();
    event->accept();
}

bool CCountGridDlg::PreTranslateKey(QKeyEvent* event) {
    // With Alt the letters are the buttons' mnemonics; those click the button instead.
    if (event->modifiers() & Qt::AltModifier) return false;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        accept();
        return true;
    }
    const GridKey gridKey = GridKeyOf(key);
    if (gridKey == GridKey::kOther) return false;
    switch (gridKey) {
        case GridKey::kA:
            OnAdd();
            break;
        case GridKey::kD:
            OnDelete();
            break;
        case GridKey::kR:
            OnRandom();
            break;
        case GridKey::kC:
            OnClear();
            break;
        default:
            if (m_grid.Key(gridKey)) Changed();
            break;
    }
    return true;
}

void CCountGridDlg::keyPressEvent(QKeyEvent* event) {
    if (PreTranslateKey(event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CCountGridDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && PreTranslateKey(static_cast<QKeyEvent*>(event))) return true;
    return QDialog::eventFilter(watched, event);
}
