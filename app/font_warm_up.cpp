#include "app/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>

namespace trigolo {

FontWarmUp::FontWarmUp()
    : worker_([this] {
          FcInit();
          fontconfigReady_.count_down();
          applicationReady_.wait();
          // Qt's font list is shared by all threads and guarded by Qt; the window's first
          // label finds it filled, or waits for this call to finish it.
          if (applicationStands_) static_cast<void>(QFontDatabase::families());
      }) {}

void FontWarmUp::ApplicationReady() {
    fontconfigReady_.wait();
    applicationStands_ = true;
    applicationReady_.count_down();
}

void FontWarmUp::Finish() {
    if (!worker_.joinable()) return;
    if (!applicationStands_) applicationReady_.count_down();  // let the worker end without Qt
    worker_.join();
}

FontWarmUp::~FontWarmUp() { Finish(); }

}  // namespace trigolo
