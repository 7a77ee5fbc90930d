#include "desktop/MessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <string>

#include "desktop/OwnedDialog.h"
#include "desktop/WorkAreaFit.h"

namespace desktop {

namespace {

// A message box kept whole on the screen's work area. It takes its size only as it shows, so it is
// fitted again once it has.
class CMessageBox : public QMessageBox {
public:
    CMessageBox(const QString& caption, const QString& text, QWidget* owner)
        : QMessageBox(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner) {
        CWorkAreaFit::Attach(this);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (CWorkAreaFit* fit = CWorkAreaFit::Of(this)) fit->Refit();
    }
};

// The owner's window while it is on the screen. It is looked for among the program's windows, not
// reached through the pointer: a window gone since cannot be touched.
QWidget* OwnerWindow(platform::MessageOwner owner) {
    if (!owner.window) return nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window == owner.window) return window->isVisible() ? window : nullptr;
    return nullptr;
}

bool ShowMessageBox(const std::string& text, const std::string& caption, platform::MessageOwner owner) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    CMessageBox box(QString::fromStdString(caption), QString::fromStdString(text), OwnerWindow(owner));
    ExecOverOwner(box);
    return true;
}

}  // namespace

void InstallMessageDialog() {
    platform::SetMessageReporter(&ShowMessageBox);
}

platform::MessageOwner MessageOwnerOf(const QWidget* window) {
    return {window ? window->window() : nullptr};
}

}  // namespace desktop
