/*
 * Builds the cursor from a picture and a small text file beside it; without a usable hot spot in
 * that file the point is the picture's top left corner.
 */
#include "ui/HandCursor.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPixmap>
#include <algorithm>

#include "platform/Resources.h"

QCursor HandCursor() {
    const QString path = QString::fromStdString(platform::ResourcePath("CURSOR", 281));
    const QPixmap picture(path);
    if (picture.isNull()) return QCursor(Qt::PointingHandCursor);
    // The hot spot is stored beside the picture as "x y".
    QFile hot(path + QStringLiteral(".hot"));
    int x = 0, y = 0;
    if (hot.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> parts = hot.readAll().simplified().split(' ');
        if (parts.size() == 2) {
            // Kept inside the picture: at 32 pixels wide, 40 becomes 31; a part that is no number
            // reads as 0.
            x = std::clamp(parts[0].toInt(), 0, picture.width() - 1);
            y = std::clamp(parts[1].toInt(), 0, picture.height() - 1);
        }
    }
    return QCursor(picture, x, y);
}
