#pragma once
// Paths of the source and build trees for tests, in the form the program under
// test understands (a Z: drive path under Wine).
#include <filesystem>
#include <string_view>

namespace quenby::testing {

std::filesystem::path SourcePath(std::string_view relative);
std::filesystem::path BinaryPath(std::string_view relative);

// A fresh, empty folder that is removed with everything in it when the owner
// goes out of scope.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
  std::filesystem::path operator/(std::wstring_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace quenby::testing
