#include "ui/bitmap_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <stdexcept>
#include <vector>

#include <QCoreApplication>
#include <QStandardPaths>

#include "runtime/bitmap_check.h"
#include "runtime/german_texts.h"

namespace trigolo {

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
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
        ::close(fd);
        throw openError(error);
    }
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > kMaxBitmapFileSize) {
        ::close(fd);
        throw BitmapError();
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    CheckBitmap(bytes);
    QImage image = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "BMP");
    if (image.isNull()) throw BitmapError();
    return image;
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
