#pragma once
// A focus ring that can be seen: two pixels of the highlight colour inside the widget's edge.
#include <QPainter>
#include <QWidget>

namespace trigolo {

inline void PaintFocusRing(QWidget* widget) {
    if (!widget->hasFocus()) return;
    QPainter painter(widget);
    QPen pen(widget->palette().color(QPalette::Highlight).darker(120), 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(QRectF(widget->rect()).adjusted(1, 1, -1, -1));
}

}  // namespace trigolo
