/*
 * Puts one handler in front of Qt's messages: it drops one known audio warning, queues the rest
 * while the display guard is on, and otherwise passes them to the handler that was there before.
 * The guard flag and the queue are shared under g_lock. A fatal message during the guard ends the
 * process, and what was queued is then not printed. The guard has no effect until
 * InstallQtMessageFilter has run.
 */
#include "platform/QtMessages.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unistd.h>
#include <vector>

#include "platform/MessageBox.h"

namespace platform {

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

std::string DisplayName() {
    const char* x = std::getenv("DISPLAY");
    if (x && *x) return x;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return wayland && *wayland ? wayland : "";
}

void Forward(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (g_previous)
        g_previous(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

void Handler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (IsNoSoundServerNoise(text)) return;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        if (g_guarding) {
            if (type == QtFatalMsg) {
                std::fprintf(stderr, "%s: cannot open the display \"%s\".\n", kAppName,
                             DisplayName().c_str());
                std::fflush(stderr);
                // Qt aborts the process once a handler returns from a fatal message, so this must
                // not return. _exit flushes no stdio buffers, hence the flush before it.
                _exit(1);
            }
            // The context's strings are copied, since its pointers need not outlive this call; a
            // null one becomes an empty array.
            g_held.push_back({type, context.category, context.file, context.function, context.line, text});
            return;
        }
    }
    Forward(type, context, text);
}

}  // namespace

void InstallQtMessageFilter() {
    QtMessageHandler previous = qInstallMessageHandler(Handler);
    // On a second call Qt hands back Handler itself; keeping that would make Forward and Handler
    // call each other without end.
    if (previous != Handler) g_previous = previous;
}

std::string MissingDisplayReason(int argc, char** argv) {
    // An explicit platform (offscreen, vnc, ...) is the user's choice; Qt reports on it itself.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0) return {};
    if (const char* qpa = std::getenv("QT_QPA_PLATFORM"); qpa && *qpa) return {};
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // A variable set to an empty string counts as unset.
    if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("WAYLAND_SOCKET")) return {};
    return "no display to show the aquarium on (neither DISPLAY nor WAYLAND_DISPLAY is set).";
}

void BeginDisplayGuard() {
    std::lock_guard<std::mutex> hold(g_lock);
    g_guarding = true;
}

void EndDisplayGuard() {
    std::vector<HeldMessage> held;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        g_guarding = false;
        // Taken out under the lock but forwarded after its release: a previous handler that logs
        // through Qt comes back into Handler, which locks g_lock again.
        held.swap(g_held);
    }
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                         m.function.isEmpty() ? nullptr : m.function.constData(),
                                         m.category.isEmpty() ? nullptr : m.category.constData());
        Forward(m.type, context, m.text);
    }
}

}  // namespace platform
