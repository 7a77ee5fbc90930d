#include "desktop/MessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <string>

#include "platform/MessageBox.h"

namespace platform {

namespace {

bool ShowMessageBox(const std::string& text, const std::string& caption) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.exec();
    return true;
}

}  // namespace

void InstallMessageDialog() {
    SetMessageReporter(&ShowMessageBox);
}

}  // namespace platform
