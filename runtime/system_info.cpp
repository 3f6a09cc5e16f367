#include "runtime/system_info.h"

#include <langinfo.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <cstdio>
#include <fstream>

namespace trigolo {

std::string OsVersionText(const VersionInfo& v) {
    std::string name;
    long long build = 0;
    if (v.platform == 1) {
        name = "Windows 95";
        build = v.build & 0xFFFF;
    } else if (v.platform == 2) {
        name = "Windows NT";
        build = v.build;
    } else {
        name = "Windows";
    }
    if (!v.name.empty()) name = v.name;
    std::string text = name + " " + std::to_string(v.major) + "." + std::to_string(v.minor);
    if (v.platform == 1 || v.platform == 2) {
        text += " (Build " + std::to_string(build);
        if (!v.servicePack.empty()) text += ": " + v.servicePack;
        text += ")";
    }
    return text;
}

VersionInfo CurrentVersion() {
    VersionInfo v;
    v.platform = 2;  // the format with build and service pack
    utsname u{};
    if (::uname(&u) == 0) {
        v.name = u.sysname;  // "Linux" in place of the family's name
        unsigned major = 0, minor = 0, patch = 0;
        std::sscanf(u.release, "%u.%u.%u", &major, &minor, &patch);
        v.major = static_cast<int>(major), v.minor = static_cast<int>(minor), v.build = patch;
    }
    std::ifstream release("/etc/os-release");
    for (std::string line; std::getline(release, line);) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        std::string value = line.substr(12);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        v.servicePack = value;
    }
    return v;
}

std::string FormatKilobytes(std::uint64_t kilobytes, const std::string& separator) {
    std::string digits = kilobytes == 0 ? "" : std::to_string(kilobytes);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), separator);
    return digits + " KB";
}

std::uint64_t PhysicalMemoryKilobytes() {
    struct sysinfo info {};
    if (::sysinfo(&info) != 0) return 0;
    return (static_cast<std::uint64_t>(info.totalram) * info.mem_unit) >> 10;
}

std::string LocaleThousandsSeparator() {
    const char* sep = ::nl_langinfo(THOUSEP);
    return sep != nullptr && sep[0] != '\0' ? sep : ",";
}

}  // namespace trigolo
