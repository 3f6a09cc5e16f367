#pragma once
// Colour values of the window platform as Qt colours.
#include <QColor>

class QWidget;

#include "runtime/tcolor.h"

namespace trigolo {

// System colours resolve through the application palette; plain values are 0x00BBGGRR.
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

// The contrast ratio of two colours (WCAG 2: 1 to 21).
double Contrast(const QColor& a, const QColor& b);

// Gives a value field its background and text colours. Where either is a system colour
// (it follows the desktop's theme) and the pair would read at less than 4.5:1, the text
// takes the palette's text colour, or black or white, whichever reads best; two colours
// the user picked are shown as picked.
void ApplyFieldColors(QWidget* field, TColor background, TColor text);

}  // namespace trigolo
