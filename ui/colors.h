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

// A line that stands out from its ground at the given contrast (WCAG's 3:1 for the parts of a
// control): the ground mixed toward the ink just so far, or the ink where even it reads less.
QColor OutlineColor(const QColor& ground, const QColor& ink, double contrast = 3.0);

// Gives a value field its background and text colours, as stored. Only where the theme made
// the pair unreadable (either is a system colour, and the pair reads at 4.5:1 or better with
// Qt's default light palette but below it with the current one) the text takes the palette's
// text colour, or black or white, whichever reads best. A colour the user picked is never
// replaced because it is faint.
void ApplyFieldColors(QWidget* field, TColor background, TColor text);

}  // namespace trigolo
