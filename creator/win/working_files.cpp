#include "creator/win/working_files.h"

#include <windows.h>

#include <array>
#include <atomic>
#include <string>
#include <system_error>

namespace quenby::creator {
namespace {

std::filesystem::path TemporaryFolder() {
  std::array<wchar_t, MAX_PATH + 1> path{};
  const DWORD length = GetTempPathW(static_cast<DWORD>(path.size()), path.data());
  if (length == 0 || length > path.size()) return std::filesystem::temp_directory_path();
  return std::filesystem::path(std::wstring(path.data(), length));
}

}  // namespace

WorkingFiles::WorkingFiles() {
  // The process and a count make the name unique among our windows; a folder
  // left by a process that ended abruptly with the same id is skipped, not reused.
  static std::atomic<unsigned> count{0};
  const std::filesystem::path temporary = TemporaryFolder();
  const std::wstring process = std::to_wstring(GetCurrentProcessId());
  for (int attempt = 0; attempt < 1000; ++attempt) {
    folder_ = temporary / (L"Tessera-icon-" + process + L"-" + std::to_wstring(count++));
    owned_ = CreateDirectoryW(folder_.c_str(), nullptr) != FALSE;
    if (owned_ || GetLastError() != ERROR_ALREADY_EXISTS) return;  // writes to a folder not made fail and say why
  }
}

WorkingFiles::~WorkingFiles() {
  if (!owned_) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace quenby::creator
