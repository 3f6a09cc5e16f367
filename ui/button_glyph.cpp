#include "ui/button_glyph.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

namespace trigolo {

namespace {

// Draws the glyph into whatever rectangle and scale the button asks for, when it paints:
// sharp on every screen, and nothing is drawn before the window is up.
class GlyphEngine : public QIconEngine {
public:
    explicit GlyphEngine(ButtonGlyph glyph) : glyph_(glyph) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Drawn on a 16 × 16 grid, scaled to the rectangle.
        const qreal side = std::min(rect.width(), rect.height());
        painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
        painter->scale(side / 16, side / 16);
        QPainterPath path;
        QColor color;
        if (glyph_ == ButtonGlyph::Close) {
            color = QColor(0xd0, 0x3a, 0x2e);  // a cross, in a red that reads on light and dark buttons
            path.moveTo(4, 4);
            path.lineTo(12, 12);
            path.moveTo(12, 4);
            path.lineTo(4, 12);
        } else {
            color = QColor(0x2e, 0xa0, 0x43);  // a tick, in a green that reads on light and dark buttons
            path.moveTo(3, 8.5);
            path.lineTo(6.5, 12);
            path.lineTo(13, 4);
        }
        if (mode == QIcon::Disabled) color = QColor(0x90, 0x90, 0x90);
        painter->setPen(QPen(color, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(path);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new GlyphEngine(glyph_); }

private:
    ButtonGlyph glyph_;
};

}  // namespace

QIcon ButtonGlyphIcon(ButtonGlyph glyph) { return QIcon(new GlyphEngine(glyph)); }

}  // namespace trigolo
