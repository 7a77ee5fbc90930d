#include "desktop/MessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <string>

#include "platform/MessageBox.h"
#include "desktop/WorkAreaFit.h"

namespace desktop {

namespace {

// A message box kept whole on the screen's work area. It takes its size only as it shows, so it is
// fitted again once it has.
class CMessageBox : public QMessageBox {
public:
    CMessageBox(const QString& caption, const QString& text)
        : QMessageBox(QMessageBox::NoIcon, caption, text, QMessageBox::Ok) {
        CWorkAreaFit::Attach(this);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (CWorkAreaFit* fit = CWorkAreaFit::Of(this)) fit->Refit();
    }
};

bool ShowMessageBox(const std::string& text, const std::string& caption) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    CMessageBox box(QString::fromStdString(caption), QString::fromStdString(text));
    box.exec();
    return true;
}

}  // namespace

void InstallMessageDialog() {
    platform::SetMessageReporter(&ShowMessageBox);
}

}  // namespace desktop
