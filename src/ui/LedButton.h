#pragma once
// An on/off switch drawn as a small round lamp (bright when on, dark when off) or as one of two
// icons, followed by its text. It keeps its own checked state, flips it on every click and then
// tells its dialog by posting its control identifier.
#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <cstdint>

class CLedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CLedButton(int id, const QString& text, QWidget* parent = nullptr);
    ~CLedButton() override;

    int Id() const { return m_id; }

    void SetChecked(bool checked, bool redraw = true);
    // The check-box messages: 1 (checked) or 2 (indeterminate) turn it on, anything else off.
    void SetCheck(int state);
    int GetCheck() const { return m_checked; }
    int SetColors(QColor on, QColor off);
    // Icons from the program's resources by number; when either cannot be had, neither is used.
    int SetIcons(int checkedIconId, int uncheckedIconId);
    int SetIcons(const QPixmap& checkedIcon, const QPixmap& uncheckedIcon);

    // Layout of the template's style: the lamp after the text, and the text's alignment.
    void SetLeftText(bool leftText);
    void SetTextAlignment(Qt::Alignment alignment);

    bool IsHovered() const { return m_hover != 0; }
    int LampDiameter() const { return m_diameter; }
    // Where the lamp (or the icon) of the last paint stood.
    QRect LampRect() const { return m_lampRect; }

    QSize sizeHint() const override;

signals:
    // Posted after a click has flipped the state, with the control identifier.
    void Command(int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void OnClicked();
    void SetHover(bool hover);

    int m_id;
    bool m_leftText = false;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    std::int32_t m_hover = 0;
    std::int32_t m_checked = 0;
    std::int32_t m_disabled = 0;
    std::int32_t m_focused = 0;
    std::int32_t m_pressed = 0;
    std::int32_t m_diameter = 15;
    QColor m_onColour{0, 255, 0};
    QColor m_offColour{0, 127, 0};
    QPixmap m_checkedIcon;
    QPixmap m_uncheckedIcon;
    QRect m_lampRect;
};
