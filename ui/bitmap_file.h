#pragma once
// Loads a bitmap file for a picture: the name as given, so a bare name is looked for in the
// working folder. Raises std::runtime_error with the platform's German texts: the file-open
// error with the full path and the system's reason, or "Bitmap ist ungültig". A 24-bit
// bitmap comes back blue-green-red over the file's own bytes, any other in 32-bit RGB.
#include <QImage>
#include <string>
#include <vector>

namespace trigolo {

QImage LoadBitmapFile(const std::string& name);

// Decodes bytes of the named format ("bmp", "png") with Qt's built-in reader only; a null
// image when they are not of it. (Letting Qt guess the format loads and starts every image
// plug-in, JPEG's library included: a megabyte at start-up.)
QImage DecodeImage(const QByteArray& bytes, const char* format);

// An image the program carries in its resources (":/trigolo/…").
QImage ResourceImage(const QString& path, const char* format);

// An icon kept raw, so that showing it decodes nothing: size × size pixels of blue, green, red
// and (straight) alpha bytes, top row first, read where they lie. A null image when the bytes
// are not that many.
QImage RawIcon(const uchar* data, qsizetype bytes, int size);

// The folders a picture is looked for in, in order: the working folder (""), the installed
// data folders (trigolo/ under each XDG data folder, and ../share/trigolo beside the
// program), the program's own folder.
std::vector<std::string> PictureFolders();

// The picture from the first folder that has a file of that name; when none has one, the
// working folder's error. A file that is there but broken raises its own error.
QImage LoadPicture(const std::string& name, const std::vector<std::string>& folders);

// The full path of a name as the file-open error shows it.
std::string FullPath(const std::string& name);

}  // namespace trigolo
