/*
 * Fills the "%s" places of message patterns and words the reasons and full stops that go into
 * them. The functions keep no state and return new strings, so the result of one can be an
 * argument of another.
 */
#include "runtime/german_texts.h"

#include <cerrno>
#include <cstring>

namespace trigolo::texts {

std::string Format1(const std::string& pattern, const std::string& arg) {
    std::string out = pattern;
    if (auto pos = out.find("%s"); pos != std::string::npos) out.replace(pos, 2, arg);
    return out;
}

std::string FormatN(std::string pattern, std::initializer_list<std::string> args) {
    std::size_t from = 0;
    for (const std::string& arg : args) {
        const auto pos = pattern.find("%s", from);
        // Surplus arguments are dropped; with too few, the remaining "%s" stay in the text.
        if (pos == std::string::npos) break;
        pattern.replace(pos, 2, arg);
        // The search resumes behind the inserted text, so a "%s" inside an argument is not taken
        // for the next place.
        from = pos + arg.size();
    }
    return pattern;
}

std::string SystemReason(int error) {
    switch (error) {
        case ENOENT: return "Das System kann die angegebene Datei nicht finden";
        case EACCES:
        case EPERM: return "Zugriff verweigert";
        case EISDIR: return "Der Pfad ist ein Ordner";
        case ENOTDIR: return "Ein Teil des Pfades ist kein Ordner";
        case ENOSPC: return "Auf dem Datenträger ist nicht genug Speicherplatz verfügbar";
        case EROFS: return "Das Dateisystem ist schreibgeschützt";
        case ELOOP: return "Die symbolischen Verknüpfungen bilden eine Schleife";
        case ENAMETOOLONG: return "Der Dateiname ist zu lang";
        case EMFILE:
        case ENFILE: return "Zu viele geöffnete Dateien";
        case EIO: return "Ein-/Ausgabefehler";
        case EFBIG: return "Die Datei ist zu groß";
        case ENOTREGULAR: return "Die Datei ist keine gewöhnliche Datei";
        default: return std::strerror(error);
    }
}

std::string WithFullStop(const std::string& text) {
    if (text.empty()) return text;
    // UTF-8: a trailing multi-byte character stands for a letter above '.'.
    const auto last = static_cast<unsigned char>(text.back());
    // Compared as unsigned, or a non-ASCII last byte could count as negative and get no stop. "t"
    // (116) gets one, ")" (41) and "." (46) do not.
    if (last > static_cast<unsigned char>('.')) return text + ".";
    return text;
}

}  // namespace trigolo::texts
