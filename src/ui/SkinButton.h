#pragma once
// The push button of every dialog: a light grey gradient face inside a white rim with a black rounded
// outline, an orange frame while the pointer rests on it, a blue frame while it has the keyboard
// focus, an optional icon and an optional tooltip.
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <cstdint>

class QPainter;

class CSkinButton : public QPushButton {
    Q_OBJECT
public:
    explicit CSkinButton(QWidget* parent = nullptr);
    explicit CSkinButton(const QString& text, QWidget* parent = nullptr);
    ~CSkinButton() override;

    // Icons from the program's resources by number; a zero idle icon reuses the active one. The
    // width and height only place the icon.
    void SetIcon(int activeIconId, int idleIconId, int width, int height);
    void SetIcon(const QPixmap& activeIcon, const QPixmap& idleIcon, int width, int height);

    // A null text changes nothing. The first text fixes the tip's area to the button as it is now;
    // later calls only replace the text. The flag shows or silences the tip.
    void SetTooltipText(const QString& text, bool activate);

    // What the last paint showed.
    bool IsHovered() const { return m_hover != 0; }
    bool WasFocused() const { return m_focused != 0; }
    bool WasActive() const { return m_active != 0; }

    // Paints the whole button into the given rectangle of a painter, as it looks now.
    void DrawItem(QPainter& painter, const QRect& item);

    // Whether a caption in a font lies wholly on the face of a button of the given size, inside the
    // hover and focus frames, where the painting puts it, also while pressed.
    static bool CaptionFits(const QFont& font, const QString& caption, const QSize& button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct FramePens {
        QColor left, right, top, bottom;
    };

    static const FramePens kHoverPens;
    static const FramePens kFocusPens;

    static QRect FaceOf(const QRect& item);
    // Where a caption of the given size is drawn on a face (top-left corner).
    static QPoint CaptionOrigin(const QRect& face, const QSize& caption, int lineHeight, bool pressed);
    static void DrawFrame(QPainter& painter, const QRect& face, const FramePens& pens);
    void DrawCaption(QPainter& painter, const QRect& face, bool pressed);
    void DrawIconImage(QPainter& painter, const QRect& face);
    void ShowTooltip(const QPoint& local, const QPoint& global);

    std::int32_t m_hover = 0;
    std::int32_t m_focused = 0;
    std::int32_t m_active = 0;

    QPixmap m_activeIcon;
    QPixmap m_idleIcon;
    std::uint8_t m_iconHeight = 0;
    std::uint8_t m_iconWidth = 0;

    bool m_hasTool = false;
    bool m_tooltipActive = false;
    QRect m_toolRect;
    QString m_tooltipText;
};
