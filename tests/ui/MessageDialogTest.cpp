// The message box the program's start installs behind platform::ShowMessage: code without a window
// (the settings file, the picture show) says a message, and the user sees it in a modal box.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/MessageBox.h"
#include "desktop/MessageDialog.h"

TEST(MessageDialog, AMessageIsShownInAModalBoxWithItsCaption) {
    unsetenv("QUELVANE_MESSAGES");
    desktop::InstallMessageDialog();
    QString text, title;
    bool sawBox = false;
    // Looks for the box while it waits for the user; whatever is modal goes after a few tries, so a
    // failure never hangs the run.
    QTimer look;
    int tries = 0;
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            sawBox = true;
            text = box->text();
            title = box->windowTitle();
        }
        if (modal && (sawBox || ++tries > 100)) modal->close();
    });
    look.start(10);
    ::testing::internal::CaptureStderr();
    platform::ShowMessage("The settings cannot be saved.", "Quelvane");
    const std::string said = ::testing::internal::GetCapturedStderr();
    platform::SetMessageReporter(nullptr);
    setenv("QUELVANE_MESSAGES", "stderr", 1);
    EXPECT_TRUE(sawBox);
    EXPECT_EQ(text.toStdString(), "The settings cannot be saved.");
    EXPECT_EQ(title.toStdString(), "Quelvane");
    EXPECT_EQ(said, "");
}
