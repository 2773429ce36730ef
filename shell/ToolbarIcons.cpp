#include "shell/ToolbarIcons.h"

#include <QHash>
#include <QImage>
#include <QPixmap>

namespace {

// The pictures are masks: drawn in the theme's dark slate, and for a disabled button in the
// same colour at a third of its opacity, so that an enabled button never looks disabled.
QPixmap tinted(const QImage& mask, double opacity)
{
    QImage image = mask.convertToFormat(QImage::Format_ARGB32);
    const QColor slate(0x2E, 0x34, 0x36);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QColor c = slate;
            c.setAlphaF(qAlpha(line[x]) / 255.0 * opacity);
            line[x] = c.rgba();
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

QIcon toolbarIcon(const QString& key)
{
    static const QHash<QString, QString> files = {
        {"A", "new"},  {"D", "delete"}, {"E", "edit"}, {"F", "find"},    {"P", "print"},
        {"S", "sort"}, {"M", "post"},   {"H", "help"}, {"N", "notepad"}, {"X", "exit"}};
    const QString file = files.value(key);
    if (file.isEmpty())
        return {};
    QIcon icon;
    // 16 pixels, and 32 for screens that scale by two.
    for (const char* size : {"", "@2x"}) {
        const QImage mask(QString(":/icons/%1%2.png").arg(file, size));
        icon.addPixmap(tinted(mask, 1.0), QIcon::Normal);
        icon.addPixmap(tinted(mask, 0.35), QIcon::Disabled);
    }
    return icon;
}
