/*
 * Decides whether an icon file or a module's icon passes the image check. The path is resolved
 * first, then the file's opening bytes choose between the module route and the .ico route. Both
 * routes end by filling an IconFile and checking its images one by one. Failures that arrive as
 * standard exceptions become a plain false.
 */
#include "icons/win/icon_source_check.h"

#include <windows.h>

#include <fstream>
#include <optional>
#include <string>
#include <variant>

#include "icons/core/image_check.h"
#include "icons/win/load_icon_from_exe.h"
#include "icons/win/module_resources.h"

namespace quenby::icons {
namespace {

constexpr std::int32_t kGroupIconType = 14;
constexpr int kCountIndex = -1;

// A first result of 300 means 300 characters with the terminator: the buffer grows to that and the
// second call returns 299, which fits. A path that still does not fit then counts as not found.
std::optional<std::filesystem::path> FoundAsTheSystemFindsIt(const std::filesystem::path& file) {
  std::wstring found(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD length =
        SearchPathW(nullptr, file.c_str(), nullptr, static_cast<DWORD>(found.size()), found.data(), nullptr);
    if (length == 0) return std::nullopt;
    if (length < found.size()) {
      found.resize(length);
      return std::filesystem::path(found);
    }
    found.assign(length, L'\0');  // the length it needs, terminator included
  }
  return std::nullopt;
}

bool StartsLikeAModule(const std::filesystem::path& file) {
  char signature[2] = {};
  std::ifstream in(file, std::ios::binary);
  return in.read(signature, sizeof signature) && signature[0] == 'M' && signature[1] == 'Z';
}

bool EveryImagePasses(const IconFile& icon) {
  // Without this an icon holding no images would pass, as the loop would find nothing to refuse.
  if (icon.ImageCount() <= 0) return false;
  for (int n = 1; n <= icon.ImageCount(); ++n) {
    if (CheckImage(icon.ImageData(n), icon.Entry(n)) != ImageFault::None) return false;
  }
  return true;
}

// Opening the module runs the module check; the group is then read, and its
// images checked, as the icon library reads them.
bool ModuleIconPasses(const std::filesystem::path& file, int index) {
  ModuleResources resources;
  resources.file(file);
  if (index == kCountIndex) return true;
  resources.GetResourceTypes();
  const int type = resources.IndexOfResourceType(kGroupIconType);
  if (type == 0) return false;
  resources.GetResourceNames(type);
  // The names already listed stay usable after unloading; the loader below opens the file anew.
  resources.UnloadModule();
  IconFile icon;
  // Index -5 asks for the group numbered 5.
  if (index < kCountIndex) return LoadIconFromEXE(icon, file, -index, {}) && EveryImagePasses(icon);
  if (index >= resources.ResourceNameCount(type)) return false;
  // Positions count from 0 but names from 1, so with three groups index 2 reads name 3 and index 3
  // was refused above.
  const ResourceKey name = resources.ResourceName(type, index + 1);
  const auto* number = std::get_if<std::int32_t>(&name);
  return LoadIconFromEXE(icon, file, number ? *number : 0, number ? std::string() : std::get<std::string>(name)) &&
         EveryImagePasses(icon);
}

}  // namespace

bool SystemMayExtractIcon(const std::filesystem::path& file, int index) {
  try {
    const auto found = FoundAsTheSystemFindsIt(file);
    if (!found) return false;
    if (StartsLikeAModule(*found)) return ModuleIconPasses(*found, index);
    IconFile icon;
    return icon.LoadIcon(*found) && EveryImagePasses(icon);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace quenby::icons
