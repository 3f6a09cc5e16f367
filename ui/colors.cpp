#include "ui/colors.h"

#include <QApplication>
#include <QPalette>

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

}  // namespace trigolo
