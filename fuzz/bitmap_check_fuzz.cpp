// Any bytes through the bitmap check; what it accepts must lie inside the file.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "runtime/bitmap_check.h"

using namespace trigolo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const BitmapInfo info = CheckBitmap(std::span(data, size));
        const std::uint64_t stride = ((std::uint64_t(info.width) * info.bitsPerPixel + 31) / 32) * 4;
        if (stride * info.height > size) std::abort();
    } catch (const BitmapError&) {}
    return 0;
}
