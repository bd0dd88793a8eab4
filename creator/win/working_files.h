#pragma once
// The icon creator's working files: the working picture the editor writes
// after every change and the restore copy. They live in a folder of their own
// in the user's temporary folder, one per window so that two windows never
// share them, and go with the object (the window's close, on every path).
#include <filesystem>

namespace quenby::creator {

class WorkingFiles {
 public:
  WorkingFiles();
  ~WorkingFiles();
  WorkingFiles(const WorkingFiles&) = delete;
  WorkingFiles& operator=(const WorkingFiles&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path Picture() const { return folder_ / L"temp.bmp"; }
  std::filesystem::path RestoreCopy() const { return folder_ / L"temp2.bmp"; }

 private:
  std::filesystem::path folder_;
  bool owned_ = false;  // made by this object, so removed by it
};

}  // namespace quenby::creator
