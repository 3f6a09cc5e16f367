#pragma once
// A strict check of a bitmap file before anything decodes it: headers, sizes, bit depths,
// palette and pixel data must agree with each other and with the file's length, so a
// hostile file is refused instead of being decoded into a crash or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace trigolo {

class BitmapError : public std::runtime_error {
public:
    BitmapError();  // "Bitmap ist ungültig"
};

struct BitmapInfo {
    std::int32_t width = 0, height = 0;  // height as positive; top-down rows are allowed
    int bitsPerPixel = 0;
    bool topDown = false;           // rows stored from the top (a negative height)
    bool bitFields = false;         // 16 or 32 bits with colour masks
    std::size_t paletteOffset = 0;  // where the palette starts, and its entries'
    std::size_t paletteEntry = 4;   //   size (3 for the core header) and count
    std::size_t paletteColors = 0;
    std::size_t pixelOffset = 0;  // where the rows start, and each row's bytes
    std::size_t stride = 0;
};

inline constexpr std::int32_t kMaxBitmapSide = 8192;
inline constexpr std::int64_t kMaxBitmapPixels = std::int64_t{16} * 1024 * 1024;
inline constexpr std::size_t kMaxBitmapFileSize = std::size_t{80} * 1024 * 1024;

// Uncompressed (BI_RGB) and bit-field bitmaps of 1, 4, 8, 16, 24 or 32 bits per pixel with
// the core, info or later headers. Anything else raises BitmapError.
BitmapInfo CheckBitmap(std::span<const std::uint8_t> file);

}  // namespace trigolo
