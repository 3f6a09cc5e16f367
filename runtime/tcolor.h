#pragma once
// The window platform's 32-bit colour value: 0x00BBGGRR (red in the low byte), or with the
// top byte 0xFF a system colour whose index is in the low byte.
#include <cstdint>

namespace trigolo {

using TColor = std::uint32_t;

inline constexpr TColor clWindow = 0xFF000005;      // window background
inline constexpr TColor clWindowText = 0xFF000008;  // text on the window background
inline constexpr TColor clBtnFace = 0xFF00000F;     // button face: read-only fields
inline constexpr TColor clBtnText = 0xFF000012;     // text on the button face
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clDarkBlue = 0xA00000;  // red 0, green 0, blue 160

inline constexpr bool IsSystemColor(TColor c) { return (c >> 24) == 0xFF; }
inline constexpr TColor RGBColor(int r, int g, int b) {
    return static_cast<TColor>(r & 0xFF) | static_cast<TColor>(g & 0xFF) << 8 | static_cast<TColor>(b & 0xFF) << 16;
}

}  // namespace trigolo
