#include "library/core/icon_export.h"

namespace quenby::library {

icons::IconFile IconWithImages(const icons::IconFile& icon, const std::vector<bool>& taken) {
  icons::IconFile copy;
  icon.CloneTo(copy);
  bool any = false;
  for (int i = 1; i <= icon.ImageCount(); ++i)
    any = any || (static_cast<std::size_t>(i) <= taken.size() && taken[i - 1]);
  if (!any) return copy;
  for (int i = copy.ImageCount(); i >= 1; --i) {
    if (static_cast<std::size_t>(i) > taken.size() || !taken[static_cast<std::size_t>(i - 1)]) copy.RemoveImage(i);
  }
  return copy;
}

void SaveIconReplacing(const icons::IconFile& icon, const std::filesystem::path& file) {
  // SaveIcon replaces the file in one step; the copy keeps the shown icon's
  // name and offsets as they were.
  icons::IconFile copy = icon;
  copy.SaveIcon(file);
}

}  // namespace quenby::library
