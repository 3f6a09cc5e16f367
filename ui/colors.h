#pragma once
// Colour values of the window platform as Qt colours.
#include <QColor>

#include "runtime/tcolor.h"

namespace trigolo {

// System colours resolve through the application palette; plain values are 0x00BBGGRR.
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

}  // namespace trigolo
