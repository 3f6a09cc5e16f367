#pragma once
// The main window's layout as data.
#include <span>

#include "ui/form_builder.h"

namespace trigolo {

std::span<const ControlSpec> MainWindowLayout();
std::span<const AccessibleSpec> MainWindowAccessibility();

// The angle fields' masks: as designed, then decimal degrees and degrees-minutes-seconds
// once the notation has been switched.
inline constexpr const char* kDesignedAngleMask = "00.000;1;_";
inline constexpr const char* kDecimalAngleMask = "00.000000000;1;_";
inline constexpr const char* kDmsAngleMask = "!90°00'00''00;1;_";

}  // namespace trigolo
