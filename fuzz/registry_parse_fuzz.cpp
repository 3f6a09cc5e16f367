// Any bytes through the store parser: refused with a line number, or parsed into a hive
// that writes out and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/registry_file.h"

using namespace trigolo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const RegistryHive hive = RegistryHive::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
        if (!(RegistryHive::Parse(hive.Serialize()) == hive)) std::abort();
    } catch (const RegistryParseError& e) {
        if (e.line() < 1) std::abort();
    }
    return 0;
}
