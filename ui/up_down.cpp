#include "ui/up_down.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include "ui/focus_ring.h"

namespace trigolo {

UpDown::UpDown(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation) {
    setFocusPolicy(Qt::TabFocus);
}

void UpDown::SetPosition(int position) { position_ = std::clamp(position, Min, Max); }

QRect UpDown::Half(bool up) const {
    const QRect r = rect();
    if (orientation_ == Qt::Vertical) {
        const int h = r.height() / 2;
        return up ? QRect(0, 0, r.width(), h) : QRect(0, h, r.width(), r.height() - h);
    }
    const int w = r.width() / 2;
    return up ? QRect(w, 0, r.width() - w, r.height()) : QRect(0, 0, w, r.height());
}

bool UpDown::UpHalf(const QPoint& at) const { return Half(true).contains(at); }

void UpDown::Press(bool up, Qt::MouseButton button) {
    if (button == Qt::LeftButton) SetPosition(position_ + (up ? 1 : -1));
    emit mouseDown(button);
}

void UpDown::mousePressEvent(QMouseEvent* event) {
    const bool up = UpHalf(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        pressed_ = up ? 1 : 0;
        update();
    }
    Press(up, event->button());
}

void UpDown::mouseReleaseEvent(QMouseEvent*) {
    pressed_ = -1;
    update();
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Right: Press(true); return;
        case Qt::Key_Down:
        case Qt::Key_Left: Press(false); return;
        default: QWidget::keyPressEvent(event);
    }
}

void UpDown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (bool up : {true, false}) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = Half(up);
        button.state |= (pressed_ == (up ? 1 : 0)) ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = Half(up).adjusted(4, 4, -4, -4);
        const QStyle::PrimitiveElement element =
            orientation_ == Qt::Vertical ? (up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown)
                                         : (up ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft);
        style()->drawPrimitive(element, &arrow, &painter, this);
    }
    painter.end();
    PaintFocusRing(this);
}

}  // namespace trigolo
