#include "icons/win/icon_source_check.h"

#include <windows.h>

#include <optional>
#include <string>

#include "icons/core/image_check.h"
#include "icons/win/icon_source.h"

namespace quenby::icons {
namespace {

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

bool EveryImagePasses(const IconFile& icon) {
  // Without this an icon holding no images would pass, as the loop would find nothing to refuse.
  if (icon.ImageCount() <= 0) return false;
  for (int n = 1; n <= icon.ImageCount(); ++n) {
    if (CheckImage(icon.ImageData(n), icon.Entry(n)) != ImageFault::None) return false;
  }
  return true;
}

// The system reads a module's whole resource tree, so a module must be sound
// (damage anywhere in it refuses it) and the group's images must pass.
bool IconPasses(const IconSource& source, int index) {
  if (!source.IsOpen() || source.IsDamaged()) return false;
  if (source.Kind() == IconSourceKind::IconFile) {
    IconFile icon;
    return source.Load(0, icon) && EveryImagePasses(icon);
  }
  if (index == kCountIndex) return true;
  std::optional<std::size_t> group;
  if (index < kCountIndex) {
    group = source.FindGroup(ResourceKey(std::int32_t{-index}));
  } else if (static_cast<std::size_t>(index) < source.GroupCount()) {
    group = static_cast<std::size_t>(index);
  }
  IconFile icon;
  return group && source.Load(*group, icon) && EveryImagePasses(icon);
}

}  // namespace

bool SystemMayExtractIcon(const std::filesystem::path& file, int index) {
  try {
    const auto found = FoundAsTheSystemFindsIt(file);
    if (!found) return false;
    return IconPasses(OpenIconSource(*found), index);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace quenby::icons
