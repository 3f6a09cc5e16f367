#include "core/color_store.h"

#include "core/shared_registry.h"

namespace trigolo {

namespace {
constexpr const char* kMakerKey = "\\Software\\NOX";
constexpr const char* kProgramKey = "\\Software\\NOX\\TG";
// The start said that this session's colours will not be stored: closing does not say it again.
bool savesRefusedAtStart = false;
}  // namespace

void SaveColors(bool mayCreate, TColor fieldColor, TColor textColor) {
    if (!mayCreate && savesRefusedAtStart) return;
    SharedRegistryBorrow borrow;
    Registry& registry = *SharedRegistry;
    registry.SetRootKey(RootKey::CurrentUser);
    registry.OpenKey(kProgramKey, mayCreate);
    registry.WriteInteger("FC", static_cast<std::int32_t>(fieldColor));
    registry.WriteInteger("TC", static_cast<std::int32_t>(textColor));
    registry.CloseKey();
}

void LoadColors(TColor& fieldColor, TColor& textColor) {
    SharedRegistryBorrow borrow;
    Registry& registry = *SharedRegistry;
    registry.SetRootKey(RootKey::CurrentUser);
    const bool makerKey = registry.KeyExists(kMakerKey);
    const std::optional<std::string> storeFault = registry.TakeLoadError();
    savesRefusedAtStart = registry.SavesRefused();
    try {
        if (makerKey && registry.KeyExists(kProgramKey)) {
            registry.OpenKey(kProgramKey, false);
            fieldColor = static_cast<TColor>(registry.ReadInteger("FC"));
            textColor = static_cast<TColor>(registry.ReadInteger("TC"));
            registry.CloseKey();
        } else {
            // First start, or the maker's key without ours: store the present colours.
            // The nested borrowing frees the shared object; it is not touched afterwards.
            SaveColors(true, fieldColor, textColor);
        }
    } catch (const RegistryError&) {
        if (storeFault) throw RegistryError(*storeFault);  // the cause, not its consequence
        throw;
    }
    if (storeFault) throw RegistryError(*storeFault);
}

}  // namespace trigolo
