/*
 * A two-arrow control that keeps a whole number between Min and Max. Clicks, arrow keys and the
 * increase and decrease actions end in Press, which moves the position for the left button and
 * then emits mouseDown. The position is not drawn: its meaning reaches assistive technology as the
 * text given to SetValueText, while painting shows the two arrow halves, the pressed state and the
 * focus ring.
 */
#include "ui/up_down.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include "ui/focus_ring.h"

namespace trigolo {

namespace {

// A spin control for assistive technology: the position's meaning as its value text, and
// the two arrows as increase and decrease actions.
class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UpDownAccessible(UpDown* w) : QAccessibleWidget(w, QAccessible::SpinBox) {}
    UpDown* upDown() const { return static_cast<UpDown*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return upDown()->ValueText();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name == increaseAction()) upDown()->Press(true);
        else if (name == decreaseAction()) upDown()->Press(false);
        else QAccessibleWidget::doAction(name);
    }
    QVariant currentValue() const override { return upDown()->Position(); }
    // Goes through Press, so mouseDown is emitted as for a click; the position moves one step
    // towards the wanted value, from 3 to 4 when 7 is asked for.
    void setCurrentValue(const QVariant& value) override {
        const int wanted = value.toInt();
        if (wanted != upDown()->Position()) upDown()->Press(wanted > upDown()->Position());
    }
    QVariant maximumValue() const override { return upDown()->Max; }
    QVariant minimumValue() const override { return upDown()->Min; }
    QVariant minimumStepSize() const override { return 1; }
};

QAccessibleInterface* AccessibleUpDown(const QString& className, QObject* object) {
    if (className == QLatin1String("trigolo::UpDown") && object && object->isWidgetType())
        return new UpDownAccessible(static_cast<UpDown*>(object));
    return nullptr;
}

}  // namespace

UpDown::UpDown(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation) {
    setFocusPolicy(Qt::TabFocus);
    static const bool installed = (QAccessible::installFactory(AccessibleUpDown), true);
    (void)installed;
}

// The accessible name has to be set before the first text: it is kept in baseName_ and later names
// are built from it, "Row" and "3" giving "Row: 3".
void UpDown::SetValueText(const QString& text) {
    if (text == valueText_) return;
    // The name carries the meaning too: the accessibility bus passes on only the number.
    if (baseName_.isNull()) baseName_ = accessibleName();
    valueText_ = text;
    setAccessibleName(baseName_.isEmpty() ? text : baseName_ + ": " + text);
    // The event carries position_, so a new position has to be set before its text.
    QAccessibleValueChangeEvent event(this, position_);
    QAccessible::updateAccessibility(&event);
}

void UpDown::SetPosition(int position) { position_ = std::clamp(position, Min, Max); }

// An odd pixel goes to the lower half or, side by side, to the right one: a height of 21 gives 10
// rows above and 11 below.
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

// The position moves before the signal, so handlers read the new one. At Max or Min the clamp
// leaves it as it is and mouseDown is still emitted; other buttons emit without moving it.
void UpDown::Press(bool up, Qt::MouseButton button) {
    if (button == Qt::LeftButton) SetPosition(position_ + (up ? 1 : -1));
    emit mouseDown(button);
}

void UpDown::mousePressEvent(QMouseEvent* event) {
    const bool up = UpHalf(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        // 1 marks the upper or right half, 0 the other one and -1 none; paintEvent compares
        // against these.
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
        // Space steps up until Max is reached and then down, so with a range of 0 to 1 it toggles.
        case Qt::Key_Space: Press(position_ < Max); return;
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
    // Two painters must not be active on one widget, and PaintFocusRing gets the widget instead of
    // this painter, so this one ends first.
    painter.end();
    PaintFocusRing(this);
}

}  // namespace trigolo
