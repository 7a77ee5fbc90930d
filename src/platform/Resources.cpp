#include "platform/Resources.h"

#include <QFile>

namespace platform {

std::string ResourcePath(const char* type, int id) {
    return std::string(":/quelvane/") + type + "/" + std::to_string(id);
}

bool LoadResource(const char* type, int id, std::vector<std::uint8_t>& out) {
    out.clear();
    QFile file(QString::fromStdString(ResourcePath(type, id)));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool HasResource(const char* type, int id) {
    return QFile::exists(QString::fromStdString(ResourcePath(type, id)));
}

}  // namespace platform
