#include "ui/colors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace trigolo {

QColor ToQColor(TColor color) {
    if (!IsSystemColor(color)) return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    const QPalette palette = QApplication::palette();
    switch (color & 0xFF) {
        case 5: return palette.color(QPalette::Base);         // window background
        case 8: return palette.color(QPalette::Text);         // window text
        case 15: return palette.color(QPalette::Button);      // button face
        case 16: return palette.color(QPalette::Dark);        // button shadow
        case 18: return palette.color(QPalette::ButtonText);  // button text
        case 20: return palette.color(QPalette::Light);       // button highlight
        default: return palette.color(QPalette::Window);
    }
}

TColor FromQColor(const QColor& color) { return RGBColor(color.red(), color.green(), color.blue()); }

namespace {
double Luminance(const QColor& c) {
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
constexpr double kReadable = 4.5;
}  // namespace

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void ApplyFieldColors(QWidget* field, TColor background, TColor text) {
    const QColor back = ToQColor(background);
    QColor fore = ToQColor(text);
    if ((IsSystemColor(background) || IsSystemColor(text)) && Contrast(fore, back) < kReadable) {
        const QColor candidates[] = {QApplication::palette().color(QPalette::Text), Qt::black, Qt::white};
        for (const QColor& c : candidates)
            if (Contrast(c, back) > Contrast(fore, back)) fore = c;
    }
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Text, fore);
    field->setPalette(palette);
}

}  // namespace trigolo
