#pragma once
// What the About box tells of the machine: the operating system and the physical memory.
#include <cstdint>
#include <string>

namespace trigolo {

struct VersionInfo {
    int platform = 0;  // 1: the 95 family, 2: the NT family, anything else: another system
    int major = 0, minor = 0;
    std::uint32_t build = 0;
    std::string servicePack;
    std::string name;  // the system's own name in place of the family's (empty: the family's)
};

// "%s %d.%d (Build %d)", "%s %d.%d (Build %d: %s)" or "%s %d.%d".
std::string OsVersionText(const VersionInfo& v);

// This machine as those values: the kernel's name, major.minor and build from its release,
// the distribution's pretty name as the service-pack text.
VersionInfo CurrentVersion();

// Kilobytes with the thousands separator between groups of three, and " KB".
std::string FormatKilobytes(std::uint64_t kilobytes, const std::string& thousandsSeparator);
// The true total physical memory of this machine, in kilobytes.
std::uint64_t PhysicalMemoryKilobytes();
// The separator of the user's locale; "," where the locale has none.
std::string LocaleThousandsSeparator();

}  // namespace trigolo
