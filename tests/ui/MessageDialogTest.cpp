// The message box the program's start installs behind platform::ShowMessage: code without a window
// (the settings file, the picture show) says a message, and the user sees it in a modal box.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <QDialog>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <string>

#include "QtTestSupport.h"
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

// A message that reports what a window did stands over that window: the box is its child, and the
// window has the keyboard again once the box has closed. A window that is not on the screen, or gone
// since, owns no box: the message shows all the same.
TEST(MessageDialog, AMessageStandsOverTheWindowWhoseActionItReportsAndHandsItBackTheKeyboard) {
    unsetenv("QUELVANE_MESSAGES");
    desktop::InstallMessageDialog();
    QDialog owner;
    owner.setWindowTitle(QStringLiteral("owner"));
    owner.resize(300, 200);
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(qttest::WaitFor([&] { return QApplication::activeWindow() == &owner; }));
    auto gone = std::make_unique<QDialog>();
    const platform::MessageOwner goneOwner = desktop::MessageOwnerOf(gone.get());
    gone.reset();
    QDialog hidden;

    struct Case {
        const char* what;
        platform::MessageOwner owner;
        QWidget* parent;
    };
    for (const Case& c :
         {Case{"shown", desktop::MessageOwnerOf(&owner), &owner},
          Case{"hidden", desktop::MessageOwnerOf(&hidden), nullptr}, Case{"gone", goneOwner, nullptr},
          Case{"none", platform::MessageOwner{}, nullptr}}) {
        SCOPED_TRACE(c.what);
        std::string seen = "no box";
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            look.stop();
            const QWindow* over = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
            seen = box->parentWidget() == c.parent ? "" : "its parent is not the owner; ";
            if (c.parent && over != c.parent->windowHandle()) seen += "it does not stand over the owner; ";
            box->accept();
        });
        look.start(10);
        ::testing::internal::CaptureStderr();
        platform::ShowMessage("(a.png)image loading error.", "Quelvane", c.owner);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(seen, "");
        EXPECT_EQ(said, "");
        EXPECT_TRUE(qttest::WaitFor([&] { return QApplication::activeWindow() == &owner; }))
            << "the keyboard is not back at the owner";
    }
    platform::SetMessageReporter(nullptr);
    setenv("QUELVANE_MESSAGES", "stderr", 1);
}
