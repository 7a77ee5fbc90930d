#include "desktop/QtMessages.h"

#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>
#include <QStringList>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include <xcb/xcb.h>

#include "platform/Environment.h"
#include "platform/MessageBox.h"

namespace desktop {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category, file, function;
    int line;
    QString text;
};

std::mutex g_lock;
QtMessageHandler g_previous = nullptr;
bool g_guarding = false;
std::vector<HeldMessage> g_held;

// Without a sound server Qt's audio layer says so on every start; the program runs silently then,
// as it should, so the line only alarms the user.
bool IsNoSoundServerNoise(const QString& text) {
    return text.startsWith(QLatin1String("PulseAudioService: pa_context_connect() failed"));
}

// The program gives Qt a runtime directory of its own where the environment names none that serves
// (ProcessEnvironment.h); Qt complains only where none could be had at all, and the program ends then
// with its own message.
bool IsRuntimeDirComplaint(const QString& text) {
    return text.startsWith(QLatin1String("QStandardPaths: ")) &&
           (text.contains(QLatin1String("runtime directory")) ||
            text.contains(QLatin1String("XDG_RUNTIME_DIR")));
}

// Without a sound server the media player warns again at every track it starts, many times a minute
// on a short track on repeat. The music plays silently then; the program says so once.
bool SaidOnceSoundServerRefusal(const QMessageLogContext& context, const QString& text) {
    if (!context.category || std::strcmp(context.category, "qt.multimedia.player") != 0 ||
        !text.contains(QLatin1String("Failed to connect")))
        return false;
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) {
        QString reason = text;
        reason.remove(QLatin1String("Warning: ")).remove(QLatin1Char('"'));
        std::fprintf(stderr, "%s: the sound server cannot be reached (%s); the music plays silently.\n",
                     platform::kAppName, qPrintable(reason));
        std::fflush(stderr);
    }
    return true;
}

// The platform Qt is asked for, without its parameters: -platform's, else QT_QPA_PLATFORM's first.
std::string ChosenPlatform(int argc, char** argv) {
    std::string platform = QtOptionValue(argc, argv, "platform");
    if (platform.empty()) {
        const char* set = std::getenv("QT_QPA_PLATFORM");
        platform = set ? set : "";
    }
    return platform.substr(0, platform.find_first_of(";:"));
}

// The display Qt is asked to open: a Wayland one on Qt's Wayland platforms (the environment's, else
// the one Wayland clients use by default), else -display's or the environment's X display.
std::string g_displayName;

std::string DisplayName(int argc, char** argv) {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (ChosenPlatform(argc, argv).rfind("wayland", 0) == 0)
        return wayland && *wayland ? wayland : "wayland-0";
    if (std::string named = QtOptionValue(argc, argv, "display"); !named.empty()) return named;
    const char* x = std::getenv("DISPLAY");
    if (x && *x) return x;
    return wayland && *wayland ? wayland : "";
}

void Forward(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (g_previous)
        g_previous(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

// What the X and the Wayland platform say when their display cannot be reached. The Wayland one
// says it without a category, and whichever platform plugins are installed.
bool IsUnreachableDisplay(const QString& text) {
    return text.contains(QLatin1String("could not connect to display")) ||
           text.contains(QLatin1String("Failed to create wl_display"));
}

// Passes the held messages on; without the platform layer's own when `skipPlatform` is set (the
// program's one line about the display says what they say).
void ForwardHeld(std::vector<HeldMessage>& held, bool skipPlatform = false) {
    for (const HeldMessage& m : held) {
        if (skipPlatform && (m.category.startsWith("qt.qpa") || IsUnreachableDisplay(m.text))) continue;
        const QMessageLogContext context(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                         m.function.isEmpty() ? nullptr : m.function.constData(),
                                         m.category.isEmpty() ? nullptr : m.category.constData());
        Forward(m.type, context, m.text);
    }
    held.clear();
}

bool IsNoPlatformFatal(const QString& text) {
    return text.contains(QLatin1String("no Qt platform plugin could be initialized"));
}

bool MentionsUnreachableDisplay(const std::vector<HeldMessage>& held) {
    for (const HeldMessage& m : held)
        if (IsUnreachableDisplay(m.text)) return true;
    return false;
}

void Handler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (IsNoSoundServerNoise(text) || IsRuntimeDirComplaint(text) ||
        SaidOnceSoundServerRefusal(context, text))
        return;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        if (g_guarding) {
            if (type == QtFatalMsg) {
                // Qt gives up. When it could not reach the display, one plain line says so in place
                // of the platform layer's own lines; for any other reason, everything Qt said before
                // and its own reason are passed on.
                if (IsNoPlatformFatal(text) && MentionsUnreachableDisplay(g_held)) {
                    ForwardHeld(g_held, true);
                    std::fprintf(stderr, "%s: cannot open the display \"%s\".\n", platform::kAppName,
                                 g_displayName.c_str());
                } else {
                    ForwardHeld(g_held);
                    std::fprintf(stderr, "%s: Qt could not start: %s\n", platform::kAppName,
                                 qPrintable(text));
                }
                std::fflush(stderr);
                _exit(1);
            }
            g_held.push_back({type, context.category, context.file, context.function, context.line, text});
            return;
        }
    }
    Forward(type, context, text);
}

}  // namespace

void InstallQtMessageFilter() {
    QtMessageHandler previous = qInstallMessageHandler(Handler);
    if (previous != Handler) g_previous = previous;
}

std::string QtOptionValue(int argc, char** argv, const char* name) {
    // Qt takes its options with one dash or two, and the value as the next argument; the program's
    // own parser lets "-name=value" through too.
    const std::string option = std::string("-") + name;
    std::string value;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] == '-' && arg[1] == '-') ++arg;
        if (option == arg && i + 1 < argc)
            value = argv[++i];
        else if (std::strncmp(arg, option.c_str(), option.size()) == 0 && arg[option.size()] == '=')
            value = arg + option.size() + 1;
    }
    return value;
}

std::string MissingDisplayReason(int argc, char** argv) {
    const bool xDisplay =
        platform::EnvironmentSet("DISPLAY") || !QtOptionValue(argc, argv, "display").empty();
    // An explicit platform (vnc, linuxfb, ...) is the user's choice; Qt reports on it itself. Only
    // the two that never show a window are refused here: the aquarium cannot be drawn on them
    // (the offscreen one draws through an X display when there is one).
    if (const std::string platform = ChosenPlatform(argc, argv); !platform.empty()) {
        if (platform == "minimal" || (platform == "offscreen" && !xDisplay))
            return "Qt's \"" + platform +
                   "\" platform shows no window, and the aquarium needs a display: set DISPLAY to an X "
                   "display (or WAYLAND_DISPLAY) and leave the platform unset.";
        // X chosen and no X display named: Qt would try to open a display without a name.
        if (platform == "xcb" && !xDisplay)
            return "no display to show the aquarium on (DISPLAY is not set, and the chosen Qt platform "
                   "\"xcb\" needs an X display).";
        return {};
    }
    if (xDisplay) return {};
    if (platform::EnvironmentSet("WAYLAND_DISPLAY") || platform::EnvironmentSet("WAYLAND_SOCKET")) {
        if (HasWaylandPlugin()) return {};
        return "only a Wayland display is set (WAYLAND_DISPLAY), and Qt's Wayland platform plugin is "
               "not installed: install it (the qt6-wayland package) or set DISPLAY to an X display.";
    }
    return "no display to show the aquarium on (neither DISPLAY nor WAYLAND_DISPLAY is set).";
}

bool OnlyWaylandDisplay(int argc, char** argv) {
    if (!ChosenPlatform(argc, argv).empty() || !QtOptionValue(argc, argv, "display").empty()) return false;
    return !platform::EnvironmentSet("DISPLAY") &&
           (platform::EnvironmentSet("WAYLAND_DISPLAY") || platform::EnvironmentSet("WAYLAND_SOCKET"));
}

bool HasWaylandPlugin() {
    QStringList dirs;
    if (const QString qpa = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !qpa.isEmpty()) dirs << qpa;
    for (const QString& dir :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        dirs << dir + QStringLiteral("/platforms");
    dirs << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    for (const QString& dir : dirs)
        if (!QDir(dir).entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty()) return true;
    return false;
}

std::string XDisplayRefusal(int argc, char** argv) {
    // Unless told otherwise, Qt prefers a Wayland display where one is named.
    const std::string platform = ChosenPlatform(argc, argv);
    if (!platform.empty() && platform != "xcb") return {};
    if (platform.empty() &&
        (platform::EnvironmentSet("WAYLAND_DISPLAY") || platform::EnvironmentSet("WAYLAND_SOCKET")) &&
        HasWaylandPlugin())
        return {};
    std::string name = QtOptionValue(argc, argv, "display");
    if (name.empty()) {
        const char* set = std::getenv("DISPLAY");
        if (!set || !*set) return {};
        name = set;
    }
    // What the X library writes while it connects goes to a pipe that never blocks it (a refusal is
    // a line or two; more is dropped), and standard error is put back right after.
    int caught[2];
    if (pipe2(caught, O_CLOEXEC | O_NONBLOCK) != 0) return {};
    std::fflush(stderr);
    const int savedError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (savedError < 0 || dup2(caught[1], STDERR_FILENO) < 0) {
        if (savedError >= 0) close(savedError);
        close(caught[0]);
        close(caught[1]);
        return {};
    }
    errno = 0;
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(name.c_str(), &screen);
    const int connectError = errno;
    const int failure = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    dup2(savedError, STDERR_FILENO);
    close(savedError);
    close(caught[1]);
    std::string said;
    char chunk[512];
    for (ssize_t n; (n = read(caught[0], chunk, sizeof chunk)) > 0;)
        said.append(chunk, static_cast<std::size_t>(n));
    close(caught[0]);
    if (!failure) {
        // Opened: anything the library said is passed on as it was.
        if (!said.empty()) std::fputs(said.c_str(), stderr);
        return {};
    }
    // The server's words, on one line, else the system's reason for the failed connection.
    std::string reason = QString::fromLocal8Bit(said).simplified().toStdString();
    while (!reason.empty() && reason.back() == '.') reason.pop_back();
    if (reason.empty() && failure == XCB_CONN_CLOSED_PARSE_ERR) reason = "the name is not a display's name";
    if (reason.empty() && failure == XCB_CONN_CLOSED_INVALID_SCREEN)
        reason = "the X server has no screen " + std::to_string(screen);
    // The library leaves the failed connect's reason behind; a read that would have waited is not one.
    if (reason.empty() && failure == XCB_CONN_ERROR && connectError != 0 && connectError != EAGAIN &&
        connectError != EWOULDBLOCK && connectError != EINTR)
        reason = std::strerror(connectError);
    if (reason.empty()) reason = "the connection failed";
    return "cannot open the display \"" + name + "\": " + reason + ".";
}

std::string WaylandDisplayRefusal(int argc, char** argv) {
    if (ChosenPlatform(argc, argv).rfind("wayland", 0) != 0 || platform::EnvironmentSet("WAYLAND_SOCKET"))
        return {};
    const std::string name = DisplayName(argc, argv);
    std::string path = name;
    if (name[0] != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime || !*runtime) return {};
        path = std::string(runtime) + "/" + name;
    }
    // The Wayland library would write its own line about it and fail.
    if (path.size() < sizeof(sockaddr_un{}.sun_path)) return {};
    return "cannot open the display \"" + name + "\": the path of its socket (" + path + ") is longer than " +
           std::to_string(sizeof(sockaddr_un{}.sun_path) - 1) + " bytes, all a socket's address holds.";
}

void BeginDisplayGuard(int argc, char** argv) {
    std::lock_guard<std::mutex> hold(g_lock);
    g_displayName = DisplayName(argc, argv);
    g_guarding = true;
}

void EndDisplayGuard() {
    std::vector<HeldMessage> held;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        g_guarding = false;
        held.swap(g_held);
    }
    ForwardHeld(held);
}

}  // namespace desktop
