#include "ui/framed_panel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

#include "ui/colors.h"

namespace trigolo {

namespace {

// A framed panel that reacts to presses is a link to assistive technology, with a press
// action that does what a click does.
class FramedPanelAccessible : public QAccessibleWidget {
public:
    explicit FramedPanelAccessible(FramedPanel* w) : QAccessibleWidget(w, QAccessible::Link) {}
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& name) override {
        if (name == pressAction()) emit static_cast<FramedPanel*>(widget())->mouseDown(Qt::LeftButton);
        else QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* AccessibleFramedPanel(const QString& className, QObject* object) {
    if (className == QLatin1String("trigolo::FramedPanel") && object && object->isWidgetType())
        return new FramedPanelAccessible(static_cast<FramedPanel*>(object));
    return nullptr;
}

}  // namespace

FramedPanel::FramedPanel(QWidget* parent) : Panel(parent) {
    static const bool installed = (QAccessible::installFactory(AccessibleFramedPanel), true);
    (void)installed;
    SetEnabled(true);
    SetColor(clBlack);
    fontColor_ = isEnabled() ? activeFont_ : inactive_;
    SetBevels(Bevel::None, Bevel::None, false);
}

FramedPanel::Outline FramedPanel::FrameOutline(int w, int width, int height) {
    const int half = w / 2;
    if (w % 2 == 1) return {half, half, width - half, height - half};
    return {half, half, width - half + 1, height - half + 1};
}

void FramedPanel::SetColorProperty(TColor& field, TColor value) {
    if (field == value) return;
    field = value;
    RequestRepaint();  // the platform's colour-changed notification
}

void FramedPanel::SetFrameWidth(int width) {
    if (width > 0) frameWidth_ = width;
    RequestRepaint();
}

void FramedPanel::SetEnabled(bool enabled) {
    setEnabled(enabled);
    RequestRepaint();
}

void FramedPanel::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void FramedPanel::RequestRepaint() {
    ++repaints_;
    update();
}

void FramedPanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit mouseDown(event->button());
}

void FramedPanel::paintEvent(QPaintEvent* event) {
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
