#include "desktop/OpenUrl.h"

#include <QDesktopServices>
#include <QStringList>
#include <QThread>
#include <QUrl>

#include "platform/MessageBox.h"

namespace desktop {

namespace {

// What Qt says on this thread while it hands an address over, held back until it is known whether
// it failed; other threads' messages go on as before.
QStringList* g_heard = nullptr;
QThread* g_hearing = nullptr;
QtMessageHandler g_passOn = nullptr;

void Hear(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (QThread::currentThread() == g_hearing && g_heard)
        g_heard->append(text);
    else if (g_passOn)
        g_passOn(type, context, text);
}

}  // namespace

bool OpenWebPage(const std::string& address, std::string* failure) {
    if (!platform::IsWebAddress(address)) return false;
    QStringList heard;
    g_heard = &heard;
    g_hearing = QThread::currentThread();
    const QtMessageHandler previous = qInstallMessageHandler(Hear);
    g_passOn = previous;
    const bool opened = QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
    qInstallMessageHandler(previous);
    g_heard = nullptr;
    g_hearing = nullptr;
    if (opened) {
        // Whatever Qt said on the way is its own business: pass it on as it would have gone.
        for (const QString& text : heard) previous(QtWarningMsg, QMessageLogContext(), text);
        return true;
    }
    const std::string why =
        heard.isEmpty() ? std::string(kNoBrowser) : heard.join(QLatin1String("; ")).toStdString();
    if (failure)
        *failure = why;
    else
        SayWebPageFailure(why);
    return false;
}

void SayWebPageFailure(const std::string& reason, platform::MessageOwner owner) {
    platform::ShowMessage(
        "Unable to open hyperlink:\n\n" + (reason.empty() ? std::string(kNoBrowser) : reason),
        platform::kAppName, owner);
}

}  // namespace desktop
