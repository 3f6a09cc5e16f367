#pragma once
// The platform's German texts, in one table, so every window and the core show the same words.
#include <string>

namespace trigolo::texts {

inline constexpr const char* kDivideByZero = "Gleitkommadivision durch Null";
inline constexpr const char* kInvalidOperation = "Ungültige Gleitkommaoperation";
inline constexpr const char* kOverflow = "Gleitkommaüberlauf";
inline constexpr const char* kInvalidBitmap = "Bitmap ist ungültig";
inline constexpr const char* kFileOpenFailed = "Datei %s kann nicht geöffnet werden. %s";
inline constexpr const char* kNotAFloat = "'%s' ist kein gültiger Gleitkommawert";
inline constexpr const char* kUnknownError = "Unbekannter Fehler";

// Captions of the message box kinds and of the central error box.
inline constexpr const char* kCaptionError = "Fehler";
inline constexpr const char* kCaptionWarning = "Warnung";
inline constexpr const char* kApplicationTitle = "Trigolo";

// Replaces the first "%s" of a pattern by the argument.
std::string Format1(const std::string& pattern, const std::string& arg);

// The platform's full-stop rule for error texts: a full stop is added when the last
// character has a code above that of the full stop (a letter, a digit, a non-ASCII letter).
std::string WithFullStop(const std::string& text);

}  // namespace trigolo::texts
