#include "ui/colors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace trigolo {

namespace {
// A system colour's role in the palette.
QPalette::ColorRole SystemRole(TColor color) {
    switch (color & 0xFF) {
        case 5: return QPalette::Base;         // window background
        case 8: return QPalette::Text;         // window text
        case 15: return QPalette::Button;      // button face
        case 16: return QPalette::Dark;        // button shadow
        case 18: return QPalette::ButtonText;  // button text
        case 20: return QPalette::Light;       // button highlight
        default: return QPalette::Window;
    }
}

// The colour in a given palette: plain values are the same in every one.
QColor InPalette(TColor color, const QPalette& palette) {
    if (!IsSystemColor(color)) return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    return palette.color(SystemRole(color));
}

// Qt's default light palette, the theme a stored pair of colours was chosen against.
const QPalette& LightPalette() {
    static const QPalette light = [] {
        QPalette p(QColor(0xef, 0xef, 0xef));  // button face; Qt derives light and dark from it
        p.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
        p.setColor(QPalette::Base, Qt::white);
        for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) p.setColor(role, Qt::black);
        return p;
    }();
    return light;
}
}  // namespace

QColor ToQColor(TColor color) { return InPalette(color, QApplication::palette()); }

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

QColor OutlineColor(const QColor& ground, const QColor& ink, double contrast) {
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor mixed =
            QColor::fromRgbF(static_cast<float>(ground.redF() + t * (ink.redF() - ground.redF())),
                             static_cast<float>(ground.greenF() + t * (ink.greenF() - ground.greenF())),
                             static_cast<float>(ground.blueF() + t * (ink.blueF() - ground.blueF())));
        if (Contrast(mixed, ground) >= contrast) return mixed;
    }
    return ink;
}

void ApplyFieldColors(QWidget* field, TColor background, TColor text) {
    const QColor back = ToQColor(background);
    QColor fore = ToQColor(text);
    // Only a pair that the theme made unreadable is changed: it reads well against Qt's
    // default light palette and not against the current one.
    const bool themeMadeItUnreadable =
        (IsSystemColor(background) || IsSystemColor(text)) && Contrast(fore, back) < kReadable &&
        Contrast(InPalette(text, LightPalette()), InPalette(background, LightPalette())) >= kReadable;
    if (themeMadeItUnreadable) {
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
