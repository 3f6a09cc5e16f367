/*
 * Reads the header fields as little-endian numbers and throws the same error at the first one that
 * does not fit. The order of checks matters: lengths are proven before the fields behind them are
 * read, and sides are bounded before they are multiplied. The result holds offsets and sizes
 * within the file, no pixels.
 */
#include "runtime/bitmap_check.h"

#include "runtime/german_texts.h"

namespace trigolo {

namespace {
// Neither reader checks bounds; the caller must have proven that the bytes are there.
std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    // Widened before shifting, because a byte promotes to signed int and << 24 could reach its
    // sign bit.
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
void Require(bool condition) {
    if (!condition) throw BitmapError();
}
}  // namespace

BitmapError::BitmapError() : std::runtime_error(texts::kInvalidBitmap) {}

BitmapInfo CheckBitmap(std::span<const std::uint8_t> file) {
    constexpr std::size_t kFileHeader = 14;
    // The minimum of 26 bytes covers every core header read, the last being bytes 24 and 25.
    Require(file.size() >= kFileHeader + 12 && file.size() <= kMaxBitmapFileSize);
    Require(file[0] == 'B' && file[1] == 'M');
    const std::uint64_t declaredSize = U32(file, 2);
    Require(declaredSize == 0 || declaredSize <= file.size());  // some writers leave it 0
    const std::uint64_t pixelOffset = U32(file, 10);

    const std::uint32_t headerSize = U32(file, kFileHeader);
    Require(headerSize == 12 || headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 ||
            headerSize == 124);
    // Covers the longer headers' reads: the last ends at byte 49, and the shortest of them ends at
    // 54.
    Require(kFileHeader + headerSize <= file.size());

    BitmapInfo info;
    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0, compression = 0, colorsUsed = 0;
    std::size_t paletteEntry = 4;
    if (headerSize == 12) {  // the core header: 16-bit sizes, 3-byte palette entries
        width = U16(file, 18);
        height = U16(file, 20);
        planes = U16(file, 22);
        info.bitsPerPixel = static_cast<int>(U16(file, 24));
        paletteEntry = 3;
    } else {
        width = static_cast<std::int32_t>(U32(file, 18));
        height = static_cast<std::int32_t>(U32(file, 22));
        planes = U16(file, 26);
        info.bitsPerPixel = static_cast<int>(U16(file, 28));
        compression = U32(file, 30);
        colorsUsed = U32(file, 46);
    }
    info.topDown = height < 0;
    // Height is 64 bits wide, so even -2147483648 can be negated.
    if (height < 0) height = -height;
    Require(planes == 1);
    Require(width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide);
    // Needed beside the side limit: 8192 x 8192 is four times the pixels allowed, while 4096 x
    // 4096 just fits.
    Require(width * height <= kMaxBitmapPixels);
    const int bpp = info.bitsPerPixel;
    Require(bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32);

    // Only uncompressed pixels, or bit fields for 16 and 32 bits; no embedded formats.
    std::uint64_t afterHeader = kFileHeader + headerSize;
    Require(compression == 0 || (compression == 3 && (bpp == 16 || bpp == 32)));
    if (compression == 3 && headerSize == 40) afterHeader += 12;  // the three masks follow

    std::uint64_t paletteColors = 0;
    if (bpp <= 8) {
        // A count of 0 means the full palette. At 8 bits with a 40-byte header that is 256 entries
        // of 4 bytes, ending at 54 + 1024 = 1078.
        const std::uint64_t most = std::uint64_t{1} << bpp;
        Require(colorsUsed <= most);
        paletteColors = colorsUsed == 0 ? most : colorsUsed;
    } else {
        Require(colorsUsed <= 256);  // an optional palette for display hints
        paletteColors = colorsUsed;
    }
    const std::uint64_t paletteEnd = afterHeader + paletteColors * paletteEntry;
    // A gap between palette and pixels is accepted, an overlap is not.
    Require(paletteEnd <= pixelOffset);

    // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4 words, so
    // 16 bytes.
    const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * static_cast<unsigned>(bpp) + 31) / 32) * 4;
    const std::uint64_t pixelBytes = stride * static_cast<std::uint64_t>(height);
    Require(pixelOffset + pixelBytes <= file.size());

    info.width = static_cast<std::int32_t>(width);
    info.height = static_cast<std::int32_t>(height);
    info.bitFields = compression == 3;
    info.paletteOffset = static_cast<std::size_t>(afterHeader);
    info.paletteEntry = paletteEntry;
    info.paletteColors = static_cast<std::size_t>(paletteColors);
    info.pixelOffset = static_cast<std::size_t>(pixelOffset);
    info.stride = static_cast<std::size_t>(stride);
    return info;
}

}  // namespace trigolo
