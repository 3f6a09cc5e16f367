#include "app/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include "ui/form_builder.h"

namespace trigolo {

FontWarmUp::FontWarmUp()
    : worker_([this] {
          FcInit();
          fontconfigReady_.count_down();
          applicationReady_.wait();
          if (!applicationStands_) return;
          // Qt's font list is shared by all threads and guarded by Qt; the window's first
          // label finds it filled, or waits for this call to finish it.
          static_cast<void>(QFontDatabase::families());
          // So are the fallback faces found for a face and a script (a font sort each): asked
          // for here with the windows' face, for Latin and for the Greek of the angles' labels.
          // The face made here is this thread's own and goes with it.
          static_cast<void>(QFontMetrics(LayoutFont(FontSpec{})).horizontalAdvance(QStringLiteral("a\u03b1")));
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
