#include "ui/bitmap_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QStandardPaths>

#include "runtime/bitmap_check.h"
#include "runtime/german_texts.h"

namespace trigolo {

namespace {

// Memory for a whole picture, its pages made in one call: it is all written at once, and
// touching fresh pages one by one costs a page fault each.
struct PopulatedPages {
    explicit PopulatedPages(std::size_t n) : size(n) {
        void* p = ::mmap(nullptr, n ? n : 1, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        data = p == MAP_FAILED ? nullptr : static_cast<uchar*>(p);
    }
    ~PopulatedPages() {
        if (data) ::munmap(data, size ? size : 1);
    }
    PopulatedPages(const PopulatedPages&) = delete;
    PopulatedPages& operator=(const PopulatedPages&) = delete;
    uchar* data;
    std::size_t size;
};

// A 24-bit bitmap is shown from the file's own bytes, its rows put top-down where they lie:
// blue-green-red is a pixel format the screen draws from, and no second copy is made.
QImage InPlaceBitmap(std::unique_ptr<PopulatedPages> pages, const BitmapInfo& info) {
    uchar* rows = pages->data + info.pixelOffset;
    const std::size_t height = static_cast<std::size_t>(info.height), bytes = info.stride * height;
    if (const std::size_t shift = (4 - info.pixelOffset % 4) % 4; shift != 0) {
        std::memmove(rows + shift, rows, bytes);
        rows += shift;
    }
    if (!info.topDown)
        for (std::size_t y = 0; y < height / 2; ++y)
            std::swap_ranges(rows + y * info.stride, rows + (y + 1) * info.stride,
                             rows + (height - 1 - y) * info.stride);
    // The image owns the pages from here on and gives them back when its last copy goes.
    QImage image(
        rows, info.width, info.height, static_cast<qsizetype>(info.stride), QImage::Format_BGR888,
        [](void* p) { delete static_cast<PopulatedPages*>(p); }, pages.get());
    if (!image.isNull()) static_cast<void>(pages.release());
    return image;
}

}  // namespace

std::string FullPath(const std::string& name) {
    if (!name.empty() && name.front() == '/') return name;
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return name;
    const std::string folder = cwd;
    return folder == "/" ? "/" + name : folder + "/" + name;
}

QImage LoadBitmapFile(const std::string& name) {
    auto openError = [&](int error) {
        return std::runtime_error(texts::FormatN(texts::kFileOpenFailed, {FullPath(name), texts::SystemReason(error)}));
    };
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw openError(errno);
    struct stat st {};
    int error = 0;
    if (::fstat(fd, &st) != 0) error = errno;
    else if (S_ISDIR(st.st_mode)) error = EISDIR;
    else if (!S_ISREG(st.st_mode)) error = texts::ENOTREGULAR;  // a FIFO or a device: never read
    if (error != 0) {
        ::close(fd);
        throw openError(error);
    }
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > kMaxBitmapFileSize) {
        ::close(fd);
        throw BitmapError();
    }
    // Three bytes to spare: 24-bit rows are moved onto a four-byte boundary in place.
    auto pages = std::make_unique<PopulatedPages>(static_cast<std::size_t>(st.st_size) + 3);
    if (!pages->data) {
        ::close(fd);
        throw BitmapError();
    }
    const std::size_t fileSize = static_cast<std::size_t>(st.st_size);
    std::size_t done = 0;
    while (done < fileSize) {
        const ssize_t n = ::read(fd, pages->data + done, fileSize - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    const BitmapInfo info = CheckBitmap(std::span<const std::uint8_t>(pages->data, done));
    QImage image = info.bitsPerPixel == 24 && !info.bitFields
                       ? InPlaceBitmap(std::move(pages), info)
                       : DecodeImage(QByteArray::fromRawData(reinterpret_cast<const char*>(pages->data),
                                                             static_cast<qsizetype>(done)),
                                     "bmp");
    if (image.isNull()) throw BitmapError();
    return image;
}

namespace {

// Rows of palette indices or of blue-green-red bytes, as paint programs write them, straight
// into the screen's pixel format; an index beyond the palette shows black.
QImage UncompressedBitmap(std::span<const std::uint8_t> file, const BitmapInfo& info) {
    std::array<QRgb, 256> palette{};
    palette.fill(qRgb(0, 0, 0));
    for (std::size_t i = 0; i < info.paletteColors && i < palette.size(); ++i) {
        const std::uint8_t* entry = &file[info.paletteOffset + i * info.paletteEntry];
        palette[i] = qRgb(entry[2], entry[1], entry[0]);
    }
    const std::size_t size = static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) * 4;
    auto pages = std::make_unique<PopulatedPages>(size);
    if (!pages->data) return QImage();
    // The image owns the pages from here on and gives them back when its last copy goes.
    QImage image(
        pages->data, info.width, info.height, static_cast<qsizetype>(info.width) * 4, QImage::Format_RGB32,
        [](void* p) { delete static_cast<PopulatedPages*>(p); }, pages.get());
    if (image.isNull()) return image;
    static_cast<void>(pages.release());
    const int bpp = info.bitsPerPixel;
    for (int y = 0; y < info.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(info.topDown ? y : info.height - 1 - y);
        const std::uint8_t* in = &file[info.pixelOffset + row * info.stride];
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (bpp >= 24) {
            const int step = bpp / 8;
            for (int x = 0; x < info.width; ++x, in += step) out[x] = qRgb(in[2], in[1], in[0]);
        } else {
            const unsigned mask = (1u << bpp) - 1;
            for (int x = 0; x < info.width; ++x) {
                const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bpp);
                out[x] = palette[(in[bit / 8] >> (8 - bpp - static_cast<int>(bit % 8))) & mask];
            }
        }
    }
    return image;
}

}  // namespace

QImage DecodeImage(const QByteArray& bytes, const char* format) {
    if (std::string_view(format) == "bmp") {
        const std::span file(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                             static_cast<std::size_t>(bytes.size()));
        BitmapInfo info;
        try {
            info = CheckBitmap(file);
        } catch (const BitmapError&) {
            return QImage();
        }
        // Colour masks (16 and 32 bits with bit fields) are left to Qt's reader.
        if (!info.bitFields && info.bitsPerPixel != 16) return UncompressedBitmap(file, info);
    }
    // Qt's reader, asked for the format by name: guessing would load every image plug-in.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage ResourceImage(const QString& path, const char* format) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? DecodeImage(file.readAll(), format) : QImage();
}

QImage RawIcon(const uchar* data, qsizetype bytes, int size) {
    if (data == nullptr || size <= 0 || bytes != qsizetype{4} * size * size) return {};
    return QImage(data, size, size, qsizetype{4} * size, QImage::Format_ARGB32);
}

std::vector<std::string> PictureFolders() {
    std::vector<std::string> folders{""};
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.push_back((data + "/trigolo").toStdString());
    const std::string program = QCoreApplication::applicationDirPath().toStdString();
    if (!program.empty()) {
        folders.push_back(program + "/../share/trigolo");
        folders.push_back(program);
    }
    return folders;
}

QImage LoadPicture(const std::string& name, const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        std::string path = folder;
        if (!path.empty()) path += '/';
        path += name;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return LoadBitmapFile(path);
    }
    return LoadBitmapFile(name);  // none has it: the working folder's error
}

}  // namespace trigolo
