#include "ui/button_glyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace trigolo {

namespace {

constexpr int kSize = 16;

QPixmap Draw(ButtonGlyph glyph, qreal ratio) {
    QPixmap pixmap(QSize(kSize, kSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (glyph == ButtonGlyph::Close) {
        // A cross, in a red that reads on light and dark buttons.
        painter.setPen(QPen(QColor(0xd0, 0x3a, 0x2e), 2.6, Qt::SolidLine, Qt::RoundCap));
        path.moveTo(4, 4);
        path.lineTo(12, 12);
        path.moveTo(12, 4);
        path.lineTo(4, 12);
    } else {
        // A tick, in a green that reads on light and dark buttons.
        painter.setPen(QPen(QColor(0x2e, 0xa0, 0x43), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        path.moveTo(3, 8.5);
        path.lineTo(6.5, 12);
        path.lineTo(13, 4);
    }
    painter.drawPath(path);
    return pixmap;
}

}  // namespace

QIcon ButtonGlyphIcon(ButtonGlyph glyph) {
    QIcon icon;
    for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) icon.addPixmap(Draw(glyph, ratio));
    return icon;
}

}  // namespace trigolo
