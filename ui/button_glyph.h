#pragma once
// The small pictures of the Close and OK buttons, drawn by the program at every screen scale.
// (The style's own icons come through the icon loader, which starts every image plug-in.)
#include <QIcon>

namespace trigolo {

enum class ButtonGlyph { Close, Ok };

QIcon ButtonGlyphIcon(ButtonGlyph glyph);

}  // namespace trigolo
