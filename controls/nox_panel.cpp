/*
 * Draws a panel with a centred caption and a frame in one colour, both coloured by the enabled
 * state. The setters store a value and ask for a repaint; paintEvent does the drawing. It draws
 * the caption before it updates fontColor_, so after a change of state the frame follows at once
 * and the caption one paint later.
 */
#include "controls/nox_panel.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/colors.h"

namespace trigolo {

TNoxPanel::TNoxPanel(QWidget* parent) : Panel(parent) {
    SetEnabled(true);
    SetColor(clBlack);
    fontColor_ = isEnabled() ? activeFont_ : inactive_;
    SetBevels(Bevel::None, Bevel::None, false);
}

TNoxPanel::Outline TNoxPanel::FrameOutline(int w, int width, int height) {
    const int half = w / 2;
    // Puts the pen's centre line where the stroke ends flush with the edges: at width 100 a
    // 3-pixel frame gives 1 and 99, a 4-pixel one 2 and 99, and paintEvent draws the right side at
    // 98 in both.
    if (w % 2 == 1) return {half, half, width - half, height - half};
    return {half, half, width - half + 1, height - half + 1};
}

void TNoxPanel::SetColorProperty(TColor& field, TColor value) {
    if (field == value) return;
    field = value;
    RequestRepaint();  // the platform's colour-changed notification
}

void TNoxPanel::SetNoxFrameWidth(int width) {
    // Zero or a negative width keeps the old one, but a repaint is still requested.
    if (width > 0) frameWidth_ = width;
    RequestRepaint();
}

void TNoxPanel::SetEnabled(bool enabled) {
    setEnabled(enabled);
    RequestRepaint();
}

void TNoxPanel::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TNoxPanel::RequestRepaint() {
    ++repaints_;
    update();
}

void TNoxPanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit mouseDown(event->button());
}

void TNoxPanel::paintEvent(QPaintEvent* event) {
    // The panel as usual: background, then the caption centred, transparent.
    Panel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(ToQColor(fontColor_));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, caption_);

    // The state's colours; a new font colour shows at the next paint.
    const bool active = enabledColors();
    const TColor frame = active ? activeFrame_ : inactive_;
    const TColor text = active ? activeFont_ : inactive_;
    // The comparison ends the cycle: the next paint finds equal colours and schedules no further
    // one.
    if (text != fontColor_) {
        fontColor_ = text;
        update();
    }
    const Outline o = FrameOutline(frameWidth_, width(), height());
    QPen pen(ToQColor(frame));
    pen.setWidth(frameWidth_);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The outline's pixels run from left to right - 1 and top to bottom - 1.
    painter.drawRect(QRectF(o.left, o.top, o.right - 1 - o.left, o.bottom - 1 - o.top));
}

}  // namespace trigolo
