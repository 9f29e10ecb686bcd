#include "gui/window_icon.h"

#include <QImage>
#include <QPixmap>

QIcon WindowIcon()
{
    QIcon icon;
    for (int index = 0; index < WindowIconImageCount; ++index) {
        const WindowIconImage& image = WindowIconImages[index];
        // The pixels are not copied: the image only reads them, and they live as long as the program.
        icon.addPixmap(QPixmap::fromImage(QImage(image.argb, image.size, image.size, QImage::Format_ARGB32)));
    }
    return icon;
}
