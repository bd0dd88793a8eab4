#include "library/core/icon_export.h"

#include <random>
#include <string>

#include "platform/core/error.h"

namespace quenby::library {

cFileIcon IconWithImages(const cFileIcon& icon, const std::vector<bool>& taken) {
  cFileIcon copy;
  icon.CloneTo(copy);
  bool any = false;
  for (int i = 1; i <= icon.ImageCount(); ++i) any = any || (static_cast<std::size_t>(i) <= taken.size() && taken[i - 1]);
  if (!any) return copy;
  for (int i = copy.ImageCount(); i >= 1; --i) {
    if (static_cast<std::size_t>(i) > taken.size() || !taken[static_cast<std::size_t>(i - 1)]) copy.RemoveImage(i);
  }
  return copy;
}

void SaveIconReplacing(const cFileIcon& icon, const std::filesystem::path& file) {
  cFileIcon copy = icon;
  std::filesystem::path partial = file;
  partial += ".partial-" + std::to_string(std::random_device{}());
  std::error_code ignored;
  try {
    copy.SaveIcon(partial);
  } catch (...) {
    std::filesystem::remove(partial, ignored);
    throw;
  }
  std::error_code moved;
  std::filesystem::rename(partial, file, moved);
  if (moved) {
    std::filesystem::remove(partial, ignored);
    throw ObjectError(ObjectErrorNumber(kIconWriteFailed), moved.message(), ErrorSource("cFileIcon"));
  }
}

}  // namespace quenby::library
