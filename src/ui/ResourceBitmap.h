#pragma once
#include <QPixmap>

// The picture of the BITMAP resource `id`; a null pixmap when there is none or it cannot be read.
QPixmap LoadBitmapResource(int id);
