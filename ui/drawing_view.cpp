/*
 * Paints a finished triangle model with QPainter, either into a widget or into an image. One
 * routine draws in the model's own units and both callers set the painter's transform first, so
 * screen and image show the same picture. The widget holds either a drawing or a reason: setting
 * one clears the other, and both painting and the size hint go by whether a drawing is there.
 */
#include "ui/drawing_view.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace trigolo {

namespace {

// Takes 0x00RRGGBB, the reverse byte order of a TColor: 0xFF8000 gives red 255, green 128, blue 0.
QColor Rgb(unsigned rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QFont LabelFont(bool bold) {
    QFont font(QString::fromUtf8(kLabelFont));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(kLabelPixels));
    font.setBold(bold);
    return font;
}

}  // namespace

QPen PenOf(const DrawPen& style) {
    QPen pen(Rgb(style.color), style.width);
    pen.setCapStyle(Qt::RoundCap);
    // Qt counts dashes in pen widths, so width 2, dash 6 and gap 4 give {3, 2}. A dashed pen needs
    // a width above 0.
    if (style.dash > 0) pen.setDashPattern({style.dash / style.width, style.gap / style.width});  // in pen widths
    return pen;
}

void PaintDrawing(QPainter& painter, const TriangleDrawing& d) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, 0, d.width, d.height), Rgb(d.paper));
    for (const DrawSegment& s : d.segments) {
        painter.setPen(PenOf(s.pen));
        painter.drawLine(QPointF(s.from.x, s.from.y), QPointF(s.to.x, s.to.y));
    }
    for (const DrawArc& r : d.arcs) {
        const QRectF box(r.centre.x - r.radius, r.centre.y - r.radius, 2 * r.radius, 2 * r.radius);
        QPainterPath path;
        // Without this move the path would start at (0, 0) and arcTo would draw a line from there
        // to the arc.
        path.arcMoveTo(box, r.startDegrees);
        path.arcTo(box, r.startDegrees, r.spanDegrees);
        painter.setPen(PenOf(r.pen));
        painter.drawPath(path);
    }
    for (const DrawLabel& l : d.labels) {
        painter.setFont(LabelFont(l.bold));
        painter.setPen(Rgb(l.color));
        // Both boxes below are 40 wider than the label, so text that runs wider than its given
        // width isn't cut. A centred label gets 20 of it on each side, which keeps its middle in
        // place; a left-aligned one gets it all on the right.
        const double left = l.centre.x - l.width / 2;
        if (l.alignLeft)
            painter.drawText(QRectF(left, l.centre.y - l.height / 2, l.width + 40, l.height),
                             Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(l.text));
        else
            painter.drawText(QRectF(left - 20, l.centre.y - l.height / 2, l.width + 40, l.height), Qt::AlignCenter,
                             QString::fromStdString(l.text));
    }
    painter.restore();
}

QImage DrawingImage(const TriangleDrawing& drawing, qreal scale) {
    // A drawing made wide by a long label is made smaller to fit what the painter and the
    // memory hold: 16384 pixels a side, 64 megapixels.
    constexpr double kMaxSide = 16384, kMaxPixels = 64.0 * 1024 * 1024;
    // The smallest limit wins: 32768 × 1000 asked for at 2 comes down to 16384 / 32768 = 0.5, an
    // image of 16384 × 500. The 1.0 keeps an empty drawing from dividing by zero.
    scale = std::min({scale, kMaxSide / std::max(drawing.width, 1.0), kMaxSide / std::max(drawing.height, 1.0),
                      std::sqrt(kMaxPixels / std::max(drawing.width * drawing.height, 1.0))});
    const QSize size(static_cast<int>(std::ceil(drawing.width * scale)),
                     static_cast<int>(std::ceil(drawing.height * scale)));
    if (size.width() < 1 || size.height() < 1) return {};  // nothing readable would be left
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) return {};  // no memory for it
    // A new QImage holds undefined pixels, and rounding the size up can leave an edge that the
    // drawing covers only in part.
    image.fill(Rgb(drawing.paper));
    QPainter painter(&image);
    painter.scale(scale, scale);
    PaintDrawing(painter, drawing);
    return image;
}

DrawingView::DrawingView(QWidget* parent) : QWidget(parent) {
    setObjectName("TriangleDrawing");
    setAccessibleName("Triangle drawing");
    setFocusPolicy(Qt::StrongFocus);  // a keyboard user reaches it, and its context menu
    setMinimumSize(240, 160);
    ShowReason("Nothing calculated yet.");
}

void DrawingView::ShowDrawing(const TriangleDrawing& drawing) {
    // Keeps a copy, so the caller's drawing may change or go afterwards.
    drawing_ = drawing;
    reason_.clear();
    setAccessibleDescription(QString::fromStdString(drawing.description));
    updateGeometry();
    update();
}

void DrawingView::ShowReason(const QString& reason) {
    drawing_.reset();
    reason_ = reason;
    setAccessibleDescription(reason);
    update();
}

QSize DrawingView::sizeHint() const {
    if (!drawing_) return {480, 200};
    return {static_cast<int>(drawing_->width), static_cast<int>(drawing_->height)};
}

void DrawingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!drawing_) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, reason_);
        return;
    }
    // Scaled to fit, never above its own size, centred.
    const qreal scale = std::min({1.0, width() / drawing_->width, height() / drawing_->height});
    // Moved before scaling, so the offset is in widget pixels: 400 × 300 in a 600 × 240 widget
    // gets scale 0.8 and starts at (140, 0).
    painter.translate((width() - drawing_->width * scale) / 2, (height() - drawing_->height * scale) / 2);
    painter.scale(scale, scale);
    PaintDrawing(painter, *drawing_);
    if (hasFocus()) {  // the focus shows on the drawing's edge
        // rect() is in widget pixels; under the drawing's transform the ring would be shifted and
        // scaled.
        painter.resetTransform();
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

}  // namespace trigolo
