#include "platform/WebAddress.h"

#include <QString>
#include <QUrl>

namespace platform {

bool IsWebAddress(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == "http" || scheme == "https";
}

}  // namespace platform
