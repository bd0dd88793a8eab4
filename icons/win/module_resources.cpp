#include "icons/win/module_resources.h"

#include <algorithm>
#include <new>

#include "icons/core/icon_file.h"  // kErrorSubscriptOutOfRange
#include "icons/core/out_of_memory.h"
#include "icons/win/data_module.h"
#include "platform/core/error.h"
#include "platform/win/system_message.h"
#include "platform/win/text.h"

namespace quenby::icons {
namespace {

constexpr int kTypesNotListed = 1049;
constexpr int kNamesNotListed = 1050;

[[noreturn]] void Raise(int offset, const std::wstring& description, const char* className) {
  throw ObjectError(ObjectErrorNumber(offset), Narrow(description), ErrorSource(className));
}

// The enumeration callbacks run inside the system's code, which no exception
// may cross: they stop the enumeration instead, and the caller raises.
template <typename Append>
BOOL AppendOrStop(bool& outOfMemory, Append append) {
  try {
    append();
    return TRUE;
  } catch (const std::bad_alloc&) {
    outOfMemory = true;
    return FALSE;
  }
}

[[noreturn]] void RaiseOutOfRange() {
  throw ObjectError(kErrorSubscriptOutOfRange, "Subscript out of range", ErrorSource("ModuleResources"));
}

// A key is either a small number carried in the pointer itself or a pointer to text. The test must
// come first, since reading a number such as 14 as text would access an invalid address.
ResourceKey KeyOf(LPCWSTR key) {
  if (IS_INTRESOURCE(key)) return static_cast<std::int32_t>(reinterpret_cast<ULONG_PTR>(key));
  return Narrow(key);
}

// The names of a module's resources of one type, in the order the system
// lists them: none when the module has resources but none of that type.
// Raises 1050 when they cannot be listed, 7 when memory runs out.
std::vector<ResourceKey> ListResourceNames(HMODULE module, LPCWSTR type) {
  struct Listing {
    std::vector<ResourceKey> names;
    bool outOfMemory = false;
  } listing;
  auto onName = [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR context) -> BOOL {
    auto& listing = *reinterpret_cast<Listing*>(context);
    return AppendOrStop(listing.outOfMemory, [&] { listing.names.push_back(KeyOf(name)); });
  };
  const BOOL listed = EnumResourceNamesW(module, type, onName, reinterpret_cast<LONG_PTR>(&listing));
  // Checked before the result, because a callback that stops the enumeration also makes it report
  // failure, and the last error would then not name the real cause.
  if (listing.outOfMemory) throw OutOfMemoryError("cResource");
  // A module without this type simply has no names, so this one error gives an empty list rather
  // than raising.
  if (!listed && GetLastError() == ERROR_RESOURCE_TYPE_NOT_FOUND) return {};
  if (!listed)
    Raise(kNamesNotListed, SystemError::Last(L"The module's resource names could not be listed.").text, "cResource");
  return std::move(listing.names);
}

}  // namespace

std::string ModuleResources::ResourceTypeName(std::int32_t type) {
  switch (type) {
    case 1: return "Cursor";
    case 2: return "Bitmap";
    case 3: return "Icon";
    case 4: return "Menu";
    case 5: return "Dialog";
    case 6: return "String";
    case 7: return "Font Directory";
    case 8: return "Font";
    case 9: return "Accelerators";
    case 10: return "RC Data";
    case 11: return "Message Table";
    case 12: return "Group Cursor";
    case 14: return "Group Icon";
    case 16: return "Version";
    case 17: return "Dialog Include";
    case 19:
    case 20: return "VXD";
    case 21: return "Animated Cursor";
    case 22: return "Animated Icon";
    case 23: return "HTML";
    default: return "Other (" + std::to_string(type) + ")";
  }
}

int ModuleResources::IndexOfResourceType(std::int32_t type) const {
  const auto found =
      std::find_if(types_.begin(), types_.end(), [type](const TypeEntry& t) { return t.number == type; });
  return found == types_.end() ? 0 : static_cast<int>(found - types_.begin()) + 1;
}

ResourceKey ModuleResources::ResourceType(int index) const {
  if (index < 1 || index > ResourceTypeCount()) RaiseOutOfRange();
  const TypeEntry& t = types_[static_cast<std::size_t>(index - 1)];
  if (!t.name.empty()) return t.name;
  return t.number;
}

const ModuleResources::NameSlot& ModuleResources::SlotOf(int typeIndex) const {
  const auto found = std::find_if(slots_.begin(), slots_.end(), [typeIndex](const NameSlot& s) {
    return s.typeIndex != 0 && s.typeIndex == typeIndex;
  });
  if (found == slots_.end()) RaiseOutOfRange();
  return *found;
}

int ModuleResources::ResourceNameCount(int typeIndex) const { return static_cast<int>(SlotOf(typeIndex).names.size()); }

ResourceKey ModuleResources::ResourceName(int typeIndex, int nameIndex) const {
  const NameSlot& slot = SlotOf(typeIndex);
  if (nameIndex < 1 || nameIndex > static_cast<int>(slot.names.size())) RaiseOutOfRange();
  return slot.names[static_cast<std::size_t>(nameIndex - 1)];
}

void ModuleResources::file(const std::filesystem::path& file) {
  Clear();
  GuardMemory("ModuleResources", [&] {
    file_ = file;
    DataModule opened = OpenDataModule(file);
    if (!opened.module) RaiseNotOpened(opened, "ModuleResources");
    moduleFile_ = std::move(opened.file);
    module_ = std::move(opened.module);
  });
}

void ModuleResources::UnloadModule() {
  // The module is released before the file it was opened from.
  module_.reset();
  moduleFile_.reset();
}

void ModuleResources::Clear() {
  UnloadModule();
  types_.clear();
  slots_.clear();
}

// The object reaches the callbacks through the enumeration's own parameter,
// so nothing program-wide is left set if an enumeration fails.
bool ModuleResources::GetResourceTypes() {
  types_.clear();
  struct Listing {
    std::vector<TypeEntry>& types;
    bool outOfMemory = false;
  } listing{types_};
  auto onType = [](HMODULE, LPWSTR type, LONG_PTR context) -> BOOL {
    auto& listing = *reinterpret_cast<Listing*>(context);
    return AppendOrStop(listing.outOfMemory, [&] {
      if (IS_INTRESOURCE(type)) {
        listing.types.push_back({static_cast<std::int32_t>(reinterpret_cast<ULONG_PTR>(type)), {}});
      } else {
        // The number 0 accompanies a named type; readers tell the two kinds apart by whether the
        // name is empty.
        listing.types.push_back({0, Narrow(type)});
      }
    });
  };
  const BOOL listed = EnumResourceTypesW(module_.get(), onType, reinterpret_cast<LONG_PTR>(&listing));
  if (listing.outOfMemory) {
    types_.clear();
    throw OutOfMemoryError("cResource");
  }
  // Here, unlike in the listing of names, no error code is taken to mean an empty list.
  if (!listed)
    Raise(kTypesNotListed, SystemError::Last(L"The module's resource types could not be listed.").text, "cResource");
  return true;
}

bool ModuleResources::GetResourceNames(int index) {
  if (index < 1 || index > ResourceTypeCount()) RaiseOutOfRange();
  for (NameSlot& slot : slots_) {
    if (slot.typeIndex == index) slot = NameSlot{};
  }
  const auto freeSlot =
      std::find_if(slots_.rbegin(), slots_.rend(), [](const NameSlot& s) { return s.typeIndex == 0; });
  const bool reuse = freeSlot != slots_.rend();
  const TypeEntry& type = types_[static_cast<std::size_t>(index - 1)];
  const std::wstring typeName = GuardMemory("cResource", [&] {
    if (!reuse) slots_.emplace_back();
    return Widen(type.name);
  });
  NameSlot& slot = reuse ? *freeSlot : slots_.back();
  slot.typeIndex = index;

  LPCWSTR typeKey = type.name.empty() ? MAKEINTRESOURCEW(type.number) : typeName.c_str();
  try {
    slot.names = ListResourceNames(module_.get(), typeKey);
  } catch (...) {
    slot = NameSlot{};
    throw;
  }
  return true;
}

}  // namespace quenby::icons
