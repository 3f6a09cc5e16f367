#pragma once
// Loads a bitmap file for a picture: the name as given, so a bare name is looked for in the
// working folder. Raises std::runtime_error with the platform's German texts: the file-open
// error with the full path and the system's reason, or "Bitmap ist ungültig".
#include <QImage>
#include <string>

namespace trigolo {

QImage LoadBitmapFile(const std::string& name);

// The full path of a name as the file-open error shows it.
std::string FullPath(const std::string& name);

}  // namespace trigolo
