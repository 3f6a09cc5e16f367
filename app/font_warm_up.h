#pragma once
// Work the window's first label would otherwise wait for, done on a second core while Qt
// connects to the display: fontconfig reads its configuration and caches (several
// milliseconds), then Qt fills its list of the installed fonts and finds the windows' face's
// fallbacks.
#include <latch>
#include <thread>

namespace trigolo {

class FontWarmUp {
public:
    // Starts fontconfig's set-up; made before the application object.
    FontWarmUp();
    // Waits until fontconfig stands, so that Qt never sets it up a second time, and lets the
    // worker fill Qt's font list and find the face's fallbacks. Called once the application
    // object stands.
    void ApplicationReady();
    // Waits for the worker: before the application object goes.
    void Finish();
    ~FontWarmUp();

    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::latch fontconfigReady_{1};
    std::latch applicationReady_{1};
    bool applicationStands_ = false;  // written before applicationReady_ opens, read after
    std::thread worker_;
};

}  // namespace trigolo
