#include "runtime/registry.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "runtime/german_texts.h"

namespace trigolo {

namespace {
constexpr const char* kCurrentUser = "HKEY_CURRENT_USER";
constexpr const char* kClassesRoot = "HKEY_CLASSES_ROOT";

std::string Trimmed(std::string_view path) {
    while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
    while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    return std::string(path);
}
}  // namespace

std::optional<std::string> DesktopOpener() {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
        if (dir.empty() || dir.front() != '/') continue;  // only absolute folders
        const std::string candidate = std::string(dir) + "/xdg-open";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

std::string OpenerCommand(const std::string& opener) { return "\"" + opener + "\" \"%1\""; }

RegistryHive ClassesRootHive() {
    RegistryHive hive;
    if (const std::optional<std::string> opener = DesktopOpener()) {
        RegValue command{RegValue::Type::String, 0, OpenerCommand(*opener)};
        hive.keys[std::string(kClassesRoot) + "\\http\\shell\\open\\command"][""] = command;
    }
    return hive;
}

Registry::Registry(std::optional<std::string> storePath) {
    if (storePath) file_.emplace(std::move(*storePath));
}

Registry::~Registry() {
    try {
        CloseKey();
    } catch (...) {}
}

void Registry::SetRootKey(RootKey root) {
    root_ = root;
    current_.reset();
    if (root == RootKey::ClassesRoot && classes_.keys.empty()) classes_ = ClassesRootHive();
}

RegistryHive& Registry::Hive() {
    if (root_ == RootKey::ClassesRoot) return classes_;
    if (!user_) {
        user_.emplace();
        if (!file_) {
            readOnly_ = true;
        } else {
            try {
                RegistryFile::Loaded loaded = file_->Load();
                *user_ = std::move(loaded.hive);
                readOnly_ = loaded.readOnly;
                if (loaded.setAside) {
                    setAside_ = SetAside{file_->Path(), *loaded.setAside, loaded.badLine};
                    loadError_ = texts::FormatN(texts::kRegStoreUnreadable,
                                                {file_->Path(), std::to_string(loaded.badLine), *loaded.setAside});
                }
                if (loaded.asideError != 0) {
                    savesRefused_ = true;
                    loadError_ = texts::FormatN(
                        texts::kRegStoreBadNotMoved,
                        {file_->Path(), std::to_string(loaded.badLine), texts::SystemReason(loaded.asideError)});
                }
            } catch (const std::system_error& e) {
                // Unreadable, so never replaced: this run keeps its colours to itself.
                readOnly_ = true;
                savesRefused_ = true;
                loadFailure_ = e.code().value();
                loadError_ =
                    texts::FormatN(texts::kRegStoreCannotOpen, {file_->Path(), texts::SystemReason(e.code().value())});
            }
        }
    }
    return *user_;
}

std::string Registry::FullPath(std::string_view path) const {
    const std::string tail = Trimmed(path);
    if (!path.empty() && path.front() != '\\' && current_) return tail.empty() ? *current_ : *current_ + "\\" + tail;
    const std::string root = root_ == RootKey::CurrentUser ? kCurrentUser : kClassesRoot;
    return tail.empty() ? root : root + "\\" + tail;
}

bool Registry::KeyExists(std::string_view path) {
    RegistryHive& hive = Hive();
    const std::string full = FullPath(path);
    if (hive.keys.count(full) != 0) return true;
    // A key also exists when keys below it do.
    const std::string prefix = full + "\\";
    const auto it = hive.keys.lower_bound(prefix);
    if (it == hive.keys.end() || it->first.size() < prefix.size()) return false;
    const std::string_view head = std::string_view(it->first).substr(0, prefix.size());
    return !CaseInsensitiveLess{}(head, prefix) && !CaseInsensitiveLess{}(prefix, head);
}

bool Registry::OpenKey(std::string_view path, bool canCreate) {
    const std::string full = FullPath(path);
    if (KeyExists(path)) {
        current_ = full;
        return true;
    }
    if (!canCreate || root_ == RootKey::ClassesRoot) return false;
    // The key and every missing key above it, below the root.
    RegistryHive& hive = Hive();
    for (std::size_t pos = full.find('\\'); pos != std::string::npos; pos = full.find('\\', pos + 1)) {
        const std::string parent = full.substr(0, pos);
        if (parent.find('\\') != std::string::npos) hive.keys[parent];
    }
    hive.keys[full];
    if (!firstPending_) firstPending_ = "";
    current_ = full;
    return true;
}

void Registry::CloseKey() {
    current_.reset();
    Flush();
}

void Registry::Flush() {
    if (!firstPending_ || !user_) return;
    const std::string name = *firstPending_;
    firstPending_.reset();
    if (!file_) throw RegistryError(texts::Format1(texts::kRegSetDataFailed, name));  // no folder known
    // The box names the file and the reason: a read-only file or folder, a full disk.
    if (loadFailure_ != 0) throw SaveFailed(texts::SystemReason(loadFailure_));
    if (readOnly_) throw SaveFailed(texts::kReadOnlyFile);
    try {
        file_->Save(*user_);
    } catch (const std::system_error& e) {
        throw SaveFailed(texts::SystemReason(e.code().value()));
    }
}

RegistryError Registry::SaveFailed(const std::string& reason) const {
    return RegistryError(texts::FormatN(texts::kRegStoreSaveFailed, {file_->Path(), reason}));
}

void Registry::WriteInteger(std::string_view name, std::int32_t value) {
    if (!current_ || root_ == RootKey::ClassesRoot) {
        // The key is missing because the store file could not be read: that is the reason.
        if (loadFailure_ != 0 && file_) throw SaveFailed(texts::SystemReason(loadFailure_));
        throw RegistryError(texts::Format1(texts::kRegSetDataFailed, std::string(name)));
    }
    const RegValue written{RegValue::Type::Dword, static_cast<std::uint32_t>(value), {}};
    RegValues& values = Hive().keys[*current_];
    const auto stored = values.find(std::string(name));
    if (stored != values.end() && stored->second == written) return;  // as stored: nothing to write
    values[std::string(name)] = written;
    if (!firstPending_ || firstPending_->empty()) firstPending_ = std::string(name);
}

const RegValue& Registry::Value(std::string_view name) {
    RegistryHive& hive = Hive();
    if (current_) {
        const auto key = hive.keys.find(*current_);
        if (key != hive.keys.end()) {
            const auto value = key->second.find(std::string(name));
            if (value != key->second.end()) return value->second;
        }
    }
    throw RegistryError(texts::Format1(texts::kRegGetDataFailed, std::string(name)));
}

std::int32_t Registry::ReadInteger(std::string_view name) {
    const RegValue& v = Value(name);
    if (v.type != RegValue::Type::Dword) throw RegistryError(texts::Format1(texts::kRegInvalidType, std::string(name)));
    return static_cast<std::int32_t>(v.dword);
}

std::string Registry::ReadString(std::string_view name) {
    const RegValue& v = Value(name);
    if (v.type != RegValue::Type::String)
        throw RegistryError(texts::Format1(texts::kRegInvalidType, std::string(name)));
    return v.text;
}

bool Registry::ValueExists(std::string_view name) {
    RegistryHive& hive = Hive();
    if (!current_) return false;
    const auto key = hive.keys.find(*current_);
    return key != hive.keys.end() && key->second.count(std::string(name)) != 0;
}

std::optional<std::string> Registry::TakeLoadError() {
    std::optional<std::string> e;
    e.swap(loadError_);
    return e;
}

}  // namespace trigolo
