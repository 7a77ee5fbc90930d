#include "platform/OpenUrl.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

bool IsWebAddress(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == "http" || scheme == "https";
}

bool OpenWebPage(const std::string& address) {
    if (!IsWebAddress(address)) return false;
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

}  // namespace platform
