// Preloaded into a Qt program (LD_PRELOAD) by startup_phases.py: writes the monotonic time at
// the steps of its start-up to the file named by STARTUP_MARKS_FILE, one "name seconds" line
// each: libraries loaded, the application object begun and made, the first show() and the
// window's map request. Each wrapper calls the real function it stands in front of.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

void Mark(const char* name) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* path = std::getenv("STARTUP_MARKS_FILE");
    if (path == nullptr) return;
    char line[96];
    const int length = std::snprintf(line, sizeof line, "%s %lld.%09ld\n", name, static_cast<long long>(now.tv_sec),
                                     static_cast<long>(now.tv_nsec));
    const int file = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) return;
    if (length > 0) static_cast<void>(write(file, line, static_cast<size_t>(length)));
    close(file);
}

template <typename Function>
Function Next(const char* symbol) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, symbol));
}

__attribute__((constructor)) void Loaded() { Mark("loaded"); }

}  // namespace

extern "C" {

struct XcbCookie {
    unsigned int sequence;
};

XcbCookie xcb_map_window(void* connection, std::uint32_t window) {
    static const auto real = Next<XcbCookie (*)(void*, std::uint32_t)>("xcb_map_window");
    Mark("map");
    return real(connection, window);
}

// QApplication::QApplication(int&, char**, int)
void _ZN12QApplicationC1ERiPPci(void* self, int* argc, char** argv, int flags) {
    static const auto real = Next<void (*)(void*, int*, char**, int)>("_ZN12QApplicationC1ERiPPci");
    Mark("application");
    real(self, argc, argv, flags);
    Mark("application-made");
}

// QWidget::show()
void _ZN7QWidget4showEv(void* self) {
    static const auto real = Next<void (*)(void*)>("_ZN7QWidget4showEv");
    Mark("show");
    real(self);
}

}  // extern "C"
