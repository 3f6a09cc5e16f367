/*
 * Paints a background and, from the edge inwards, an optional black border, an outer and an inner
 * bevel; the setters store their values and ask for a repaint.
 */
#include "ui/panel.h"

#include <QPainter>

#include "ui/colors.h"

namespace trigolo {

Panel::Panel(QWidget* parent) : QWidget(parent) {}

void Panel::SetColor(TColor color) {
    color_ = color;
    update();
}

void Panel::SetBevels(Bevel outer, Bevel inner, bool singleBorder) {
    outer_ = outer, inner_ = inner, border_ = singleBorder;
    update();
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect r = rect();
    painter.fillRect(r, ToQColor(color_));
    // Draws one ring a pixel wide and shrinks r, so the next ring lies inside it: with a border
    // and a raised outer bevel of width 2, the inner bevel starts at pixel 3.
    auto frame = [&](const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    };
    const QColor light = ToQColor(clWhite), shadow = ToQColor(clGray);
    if (border_) frame(Qt::black, Qt::black);
    for (Bevel b : {outer_, inner_}) {
        for (int i = 0; i < bevelWidth_; ++i) {
            if (b == Bevel::Raised) frame(light, shadow);
            else if (b == Bevel::Lowered) frame(shadow, light);
        }
    }
}

}  // namespace trigolo
