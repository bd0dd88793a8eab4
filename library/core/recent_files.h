#pragma once
// RecentFiles: the icon library's recent files, newest first, in memory only.
// Two paths name the same file when their short forms, in upper case, are
// equal; the short form comes from an injected function so that the list
// itself stays portable.
//
//   RecentFiles recent(ShortPathOf);       // the system's short names
//   recent.Add("C:\\Icons\\set.dll");
//   std::string folder = recent.Folder(1);   // "C:\\Icons"
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quenby::library {

// The short form of a path, or nothing when the system cannot give one (the
// file is gone, or the path is invalid).
using ShortPathFunction = std::function<std::optional<std::string>(const std::string& path)>;

class RecentFiles {
 public:
  explicit RecentFiles(ShortPathFunction shortPath);

  int Count() const { return count_; }
  int MaxCount() const { return static_cast<int>(entries_.size()); }
  void MaxCount(int value);

  // The entry as stored; raises error 9 (subscript out of range) outside 1 to MaxCount.
  const std::string& Path(int index) const;
  std::string Folder(int index) const;

  void Add(const std::string& path);
  // 1-based index of the entry naming the same file, or 0.
  int ItemIndex(const std::string& path) const;

 private:
  std::string SameFileKey(const std::string& path) const;

  ShortPathFunction shortPath_;
  std::vector<std::string> entries_;
  int count_ = 0;
};

}  // namespace quenby::library
