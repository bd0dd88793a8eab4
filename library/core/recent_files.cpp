#include "library/core/recent_files.h"

#include <algorithm>

#include "icons/core/icon_file.h"
#include "platform/core/error.h"

namespace quenby::library {
namespace {

constexpr int kDefaultMaxCount = 8;

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
  });
  return text;
}

}  // namespace

RecentFiles::RecentFiles(ShortPathFunction shortPath) : shortPath_(std::move(shortPath)), entries_(kDefaultMaxCount) {}

void RecentFiles::MaxCount(int value) {
  if (value == MaxCount() || value < 0) return;
  count_ = std::min(count_, value);
  entries_.resize(static_cast<std::size_t>(value));
}

const std::string& RecentFiles::Path(int index) const {
  if (index < 1 || index > MaxCount()) {
    throw ObjectError(icons::kErrorSubscriptOutOfRange, "Subscript out of range", ErrorSource("RecentFiles"));
  }
  return entries_[static_cast<std::size_t>(index - 1)];
}

std::string RecentFiles::Folder(int index) const {
  std::string entry = Path(index);
  // A stored path never holds a zero, but one cut short by a caller's buffer may.
  if (const auto zero = entry.find('\0', 1); zero != std::string::npos) entry.resize(zero);
  const auto slash = entry.rfind('\\');
  return slash == std::string::npos ? entry : entry.substr(0, slash);
}

// Without a short form (a file removed since it was added) the full paths
// are compared, again without regard to letter case.
std::string RecentFiles::SameFileKey(const std::string& path) const {
  std::optional<std::string> shortForm = shortPath_ ? shortPath_(path) : std::nullopt;
  return Upper(shortForm ? *shortForm : path);
}

int RecentFiles::ItemIndex(const std::string& path) const {
  const std::string key = SameFileKey(path);
  for (int i = 1; i <= count_; ++i) {
    if (SameFileKey(entries_[static_cast<std::size_t>(i - 1)]) == key) return i;
  }
  return 0;
}

void RecentFiles::Add(const std::string& path) {
  if (entries_.empty()) return;
  const int found = ItemIndex(path);
  // Entries above the found one (or all but the last) move one place down.
  const int last = found != 0 ? found : MaxCount();
  for (int j = last - 1; j >= 1; --j) {
    entries_[static_cast<std::size_t>(j)] = entries_[static_cast<std::size_t>(j - 1)];
  }
  entries_[0] = path;
  if (found == 0) count_ = std::min(count_ + 1, MaxCount());
}

}  // namespace quenby::library
