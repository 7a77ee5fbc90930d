#pragma once
// Helpers for the tests that drive widgets and dialogs with Qt events: waiting on the event loop,
// grabbing and keeping pictures, sending mouse and key events, and running a dialog modally.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace qttest {

// Runs the event loop until `pred` holds or `ms` milliseconds have passed; what `pred` says then.
template <typename Pred>
bool WaitFor(Pred pred, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return pred();
}

// Saves a picture for review when QUELVANE_SHOT_DIR names a directory.
inline void Keep(const QImage& image, const char* name) {
    const QString dir = qEnvironmentVariable("QUELVANE_SHOT_DIR");
    if (!dir.isEmpty()) image.save(QDir(dir).filePath(QString::fromLatin1(name) + ".png"));
}

inline QImage Grab(QWidget& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void Key(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

struct ModalRun {
    int result = 0;
    bool sawDialog = false;
};

// Runs a dialog modally; `act` gets it once it is up and must end it.
template <class Dlg>
ModalRun RunModal(Dlg& dlg, const std::function<void(Dlg&)>& act) {
    ModalRun run;
    QTimer::singleShot(0, [&] {
        if (QApplication::activeModalWidget() != &dlg) {
            dlg.reject();
            return;
        }
        run.sawDialog = true;
        // Without a window manager the activation request may go unanswered; take it directly, as
        // the buttons' mnemonics act in the active window only.
        dlg.activateWindow();
        if (!WaitFor([&] { return QApplication::activeWindow() == &dlg; }, 1000))
            QApplication::setActiveWindow(&dlg);
        act(dlg);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { dlg.reject(); });
    guard.start(15000);
    run.result = dlg.DoModal();
    return run;
}

}  // namespace qttest
