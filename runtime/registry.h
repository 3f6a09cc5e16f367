#pragma once
// The registry access object: choose a root key, test and open keys (optionally creating
// them), read and write 32-bit integers and texts of the open key, close it. The current
// user's keys live in the store file; changes are written, atomically, when the key closes.
// The classes root answers one question, the command that opens web addresses: the
// desktop's opener.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/registry_file.h"

namespace trigolo {

enum class RootKey { CurrentUser, ClassesRoot };

class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Registry {
public:
    // The store of the current user; none when no folder for it is known.
    explicit Registry(std::optional<std::string> storePath = DefaultRegistryPath());
    ~Registry();  // closes the key, writing what is pending (a failure there is lost)
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    void SetRootKey(RootKey root);
    // A path beginning with "\" is taken from the root, any other from the open key.
    bool KeyExists(std::string_view path);
    bool OpenKey(std::string_view path, bool canCreate);
    void CloseKey();  // RegistryError naming the store file and the reason when saving fails

    void WriteInteger(std::string_view name, std::int32_t value);  // a value as stored writes nothing
    std::int32_t ReadInteger(std::string_view name);               // RegistryError naming the value
    std::string ReadString(std::string_view name);                 // "" is the key's default value
    bool ValueExists(std::string_view name);

    // Why the store file could not be used, once: unreadable and set aside, or not
    // readable at all. Empty when it loaded.
    std::optional<std::string> TakeLoadError();
    // The unreadable store file this object set aside (as .bad), and the line it fails at.
    struct SetAside {
        std::string file, aside;
        int line = 0;
    };
    const std::optional<SetAside>& StoreSetAside() const { return setAside_; }
    // The store file could not be used (not read, or bad and not movable): nothing this run
    // writes will be stored, as the load error said.
    bool SavesRefused() const { return savesRefused_; }

private:
    RegistryHive& Hive();
    std::string FullPath(std::string_view path) const;
    const RegValue& Value(std::string_view name);
    void Flush();
    RegistryError SaveFailed(const std::string& reason) const;  // names the store file

    std::optional<RegistryFile> file_;
    std::optional<RegistryHive> user_;
    RegistryHive classes_;
    RootKey root_ = RootKey::CurrentUser;
    std::optional<std::string> current_;  // full path of the open key
    std::optional<std::string> firstPending_;
    std::optional<std::string> loadError_;
    std::optional<SetAside> setAside_;
    bool readOnly_ = false;
    bool savesRefused_ = false;
    int loadFailure_ = 0;  // why the store file could not be read
};

// The desktop's opener: xdg-open in the first absolute folder of PATH that has it.
std::optional<std::string> DesktopOpener();
// The opener as a registered command: its quoted path and a quoted %1.
std::string OpenerCommand(const std::string& opener);

// The classes root as the desktop answers it: "http\shell\open\command" holds the quoted
// path of xdg-open found on PATH and a quoted %1; nothing when there is none.
RegistryHive ClassesRootHive();

}  // namespace trigolo
