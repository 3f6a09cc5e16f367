#pragma once
// The platform's German texts, in one table, so every window and the core show the same words.
#include <cerrno>
#include <initializer_list>
#include <string>

namespace trigolo::texts {

inline constexpr const char* kDivideByZero = "Gleitkommadivision durch Null";
inline constexpr const char* kInvalidOperation = "Ungültige Gleitkommaoperation";
inline constexpr const char* kOverflow = "Gleitkommaüberlauf";
inline constexpr const char* kInvalidBitmap = "Bitmap ist ungültig";
inline constexpr const char* kFileOpenFailed = "Datei %s kann nicht geöffnet werden. %s";
inline constexpr const char* kFileWriteFailed = "Datei %s kann nicht geschrieben werden. %s";
inline constexpr const char* kNotAFloat = "'%s' ist kein gültiger Gleitkommawert";
inline constexpr const char* kUnknownError = "Unbekannter Fehler";

// The registry layer.
inline constexpr const char* kRegGetDataFailed = "Fehler beim Holen der Daten für '%s'";
inline constexpr const char* kRegInvalidType = "Ungültiger Datentyp für '%s'";
inline constexpr const char* kRegSetDataFailed = "Fehler beim Setzen der Daten für '%s'";
inline constexpr const char* kRegStoreUnreadable =
    "Die Einstellungsdatei %s ist in Zeile %s nicht lesbar. Sie wurde unverändert als %s aufbewahrt; "
    "es gelten die Standardfarben.";
inline constexpr const char* kRegStoreBadNotMoved =
    "Die Einstellungsdatei %s ist in Zeile %s nicht lesbar und konnte nicht beiseitegelegt werden (%s). "
    "Sie bleibt unverändert; es gelten die Standardfarben, die in dieser Sitzung nicht gespeichert werden.";
inline constexpr const char* kRegStoreSpoiledAtClose =
    "Die Einstellungsdatei %s ist in Zeile %s nicht lesbar. Sie wurde unverändert als %s aufbewahrt; "
    "die Farben dieses Fensters stehen in einer neuen Einstellungsdatei.";
inline constexpr const char* kRegStoreSaveFailed = "Die Farben konnten nicht in %s gespeichert werden. %s";
inline constexpr const char* kReadOnlyFile = "Die Datei ist schreibgeschützt";
inline constexpr const char* kRegStoreCannotOpen =
    "Die Einstellungsdatei %s kann nicht gelesen werden. %s. Sie bleibt unverändert; "
    "Farben werden in dieser Sitzung nicht gespeichert.";

// A path that names something other than a regular file (a FIFO, a device) where a file is
// read: reported with an error number of its own, beyond every number the system uses.
inline constexpr int ENOTREGULAR = 10000;

// The system's reason for a failed file operation, in German for the common causes.
std::string SystemReason(int error);

// Captions of the message box kinds and of the central error box.
inline constexpr const char* kCaptionError = "Fehler";
inline constexpr const char* kCaptionWarning = "Warnung";
inline constexpr const char* kApplicationTitle = "Trigolo";

// Replaces the first "%s" of a pattern by the argument; FormatN replaces them in order.
std::string Format1(const std::string& pattern, const std::string& arg);
std::string FormatN(std::string pattern, std::initializer_list<std::string> args);

// The platform's full-stop rule for error texts: a full stop is added when the last
// character has a code above that of the full stop (a letter, a digit, a non-ASCII letter).
std::string WithFullStop(const std::string& text);

}  // namespace trigolo::texts
