// The program's icon on its windows, as task bars and window switchers read it from the X server
// (_NET_WM_ICON): the built-in art at each of its sizes, on the tank and on every dialog.
#include <QElapsedTimer>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramRun.h"
#include "TestEnv.h"

// After Qt: Xlib's macros would rename Qt's enumerators.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The icon's picture at one size as the build paints it.
QImage Art(int size) {
    return QImage(QString(QUELVANE_SCRIPTS_BUILD_DIR "/assets/generated/icons/%1.png").arg(size))
        .convertToFormat(QImage::Format_ARGB32);
}

// A window's property of 32-bit items, as Xlib hands them over (in longs); empty when it has none.
std::vector<unsigned long> Property(Display* display, Window window, const char* name, Atom type) {
    std::vector<unsigned long> items;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 24, False, type,
                           &actual, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        items.assign(longs, longs + count);
    }
    if (data) XFree(data);
    return items;
}

// The pictures of a window's _NET_WM_ICON, by their sizes (a malformed one as a null picture).
QMap<int, QImage> WindowIcons(Display* display, Window window) {
    QMap<int, QImage> icons;
    const std::vector<unsigned long> data = Property(display, window, "_NET_WM_ICON", XA_CARDINAL);
    for (std::size_t i = 0; i + 2 <= data.size();) {
        const int width = static_cast<int>(data[i]), height = static_cast<int>(data[i + 1]);
        i += 2;
        if (width != height || data.size() - i < static_cast<std::size_t>(width) * height) {
            icons.insert(width, QImage());
            break;
        }
        QImage picture(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) picture.setPixel(x, y, static_cast<QRgb>(data[i++]));
        icons.insert(width, picture);
    }
    return icons;
}

// The program's viewable top-level windows, by title.
QMap<QString, Window> ProgramWindows(Display* display, qint64 pid) {
    QMap<QString, Window> windows;
    XSync(display, False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return windows;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable) continue;
        const std::vector<unsigned long> owner = Property(display, children[i], "_NET_WM_PID", XA_CARDINAL);
        if (owner.size() != 1 || static_cast<qint64>(owner[0]) != pid) continue;
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            windows.insert(QString::fromLatin1(name), children[i]);
            XFree(name);
        }
    }
    if (children) XFree(children);
    return windows;
}

}  // namespace

// The tank, the music window beside it and two modal dialogs over it (the fish settings, and the
// about box over those) each carry every size of the art, pixel for pixel.
TEST(WindowIcon, TheTankAndEveryDialogCarryTheProgramsIconAtEachSize) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    QTemporaryDir dir;
    const QString script = dir.filePath("dialogs.script");
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("2 key F6\n3 key F3\n4 key F12\n");
    }
    const QString root = QString::fromStdString(testenv::MakeScratchDir("icon"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CACHE_HOME", root);
    env.insert("XDG_RUNTIME_DIR", root);
    env.insert("QUELVANE_MESSAGES", "stderr");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QUELVANE_EXE, {"--input-script", script});
    ASSERT_TRUE(program.waitForStarted(30000)) << program.errorString().toStdString();

    // The about box comes last, over the fish settings.
    QMap<QString, Window> windows;
    QElapsedTimer waited;
    waited.start();
    while (program.state() == QProcess::Running && waited.elapsed() < kHungAfterMs) {
        windows = ProgramWindows(display, program.processId());
        if (windows.contains("About  Quelvane")) break;
        QThread::msleep(50);
    }
    const QMap<QString, QMap<int, QImage>> icons = [&] {
        QMap<QString, QMap<int, QImage>> all;
        for (auto w = windows.cbegin(); w != windows.cend(); ++w)
            all.insert(w.key(), WindowIcons(display, w.value()));
        return all;
    }();
    program.terminate();
    if (!program.waitForFinished(30000)) program.kill();
    XCloseDisplay(display);

    const QStringList titles = windows.keys();
    for (const char* title :
         {"Quelvane", "Quelvane - Music Settings", "Quelvane - Fish Settings", "About  Quelvane"})
        EXPECT_TRUE(titles.contains(title)) << title << " among " << titles.join(", ").toStdString() << "\n"
                                            << program.readAllStandardError().toStdString();
    const QList<int> sizes(std::begin(kIconSizes), std::end(kIconSizes));
    for (auto window = icons.cbegin(); window != icons.cend(); ++window) {
        SCOPED_TRACE(window.key().toStdString());
        EXPECT_EQ(window.value().keys(), sizes);
        for (int size : kIconSizes) {
            const QImage art = Art(size);
            ASSERT_FALSE(art.isNull()) << size;
            // Qt keeps the picture premultiplied, which rounds the colour of the pane's translucent rim.
            if (window.value().contains(size)) {
                EXPECT_TRUE(window.value().value(size).convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                            art.convertToFormat(QImage::Format_ARGB32_Premultiplied))
                    << size << " pixels: not the art's picture";
            }
        }
    }
}
