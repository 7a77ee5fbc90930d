#pragma once
// A static text turned into a web link: underlined text in link colours, a hand cursor, a tooltip
// with the address, and a click that opens the address in the user's browser.
#include <QColor>
#include <QLabel>
#include <QString>
#include <functional>
#include <string>

class CLinkLabel : public QLabel {
    Q_OBJECT
public:
    // The address the label opens and shows; with an empty one the label stays hidden.
    CLinkLabel(const QString& address, const QString& text, QWidget* parent = nullptr);
    ~CLinkLabel() override;

    const QString& Address() const { return m_address; }
    // The colour the text is drawn in now.
    QColor TextColour() const;
    bool Visited() const { return m_visited; }
    bool Over() const { return m_over; }

    // Keeps the left edge and the top and takes the size of the text.
    void FitToText();

    // Opens the address, as a click does; true when the desktop took it.
    bool OpenAddress();

    // Opens an address, or gives the reason it could not; tests replace it. By default only http
    // and https addresses, through the desktop's URL handler.
    std::function<bool(const std::string& address, std::string* failure)> m_open;

    static const QColor kLinkColour;
    static const QColor kVisitedColour;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void UpdateColour();

    QColor m_hoverColour;
    bool m_over = false;
    bool m_visited = false;
    QString m_address;
};

// The product's web page: the "WebPage" setting of "Custom Settings" when it is an http or https
// address, else empty.
QString ProductWebPage();
