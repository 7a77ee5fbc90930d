#include "desktop/OpenUrl.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "platform/MessageBox.h"
#include "platform/UserEnvironment.h"

namespace desktop {

namespace {

// The program that takes the address, looked for as the desktop's own handler used to be: the
// desktop's opener, else the browser the user names, else a browser commonly installed. Empty with none.
QString WebPageOpener(const QProcessEnvironment& user) {
    const QStringList path = user.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QStringList candidates = {QStringLiteral("xdg-open")};
    QString named = user.value(QStringLiteral("DEFAULT_BROWSER"));
    if (named.isEmpty()) named = user.value(QStringLiteral("BROWSER"));
    if (!named.isEmpty()) candidates << named;
    candidates << QStringLiteral("google-chrome") << QStringLiteral("firefox") << QStringLiteral("mozilla")
               << QStringLiteral("opera");
    for (const QString& candidate : candidates)
        if (const QString found = QStandardPaths::findExecutable(candidate, path); !found.isEmpty())
            return found;
    return {};
}

}  // namespace

bool OpenWebPage(const std::string& address, std::string* failure) {
    if (!platform::IsWebAddress(address)) return false;
    // The opener and the browser it starts get the user's own environment: what the program set for
    // itself names folders that go when it ends, while the browser lives on.
    const QProcessEnvironment user = platform::UserEnvironment();
    const QString opener = WebPageOpener(user);
    std::string why;
    if (opener.isEmpty()) {
        why = kNoBrowser;
    } else {
        QProcess process;
        process.setProgram(opener);
        process.setArguments(
            {QString::fromLatin1(QUrl(QString::fromStdString(address), QUrl::StrictMode).toEncoded())});
        process.setProcessEnvironment(user);
        if (process.startDetached()) return true;
        why = (opener + QStringLiteral(" could not be started: ") + process.errorString()).toStdString();
    }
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
