#include "platform/core/file_replace.h"

#include <windows.h>

#include <atomic>
#include <string>

#include "platform/win/handles.h"

namespace quenby {
namespace {

std::error_code Win32Error(DWORD code) {
  // A call that failed without a code still fails.
  return {static_cast<int>(code == ERROR_SUCCESS ? ERROR_WRITE_FAULT : code), std::system_category()};
}

// Unique within the machine: the process and a counter of this process, so
// that two copies writing at once never share a half-written file.
std::filesystem::path PartialName(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  // Staying in the target's folder keeps the move on one volume. In process 1200 the first name
  // for a.txt is a.txt.1200-0.partial.
  std::filesystem::path partial = target;
  partial += L"." + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++) + L".partial";
  return partial;
}

bool WriteAll(HANDLE file, std::string_view content) {
  while (!content.empty()) {
    // WriteFile counts in a DWORD, so 3 GiB goes out as three 1 GiB chunks.
    const DWORD chunk = content.size() > 0x40000000u ? 0x40000000u : static_cast<DWORD>(content.size());
    DWORD written = 0;
    if (!WriteFile(file, content.data(), chunk, &written, nullptr) || written == 0) return false;
    content.remove_prefix(written);
  }
  return true;
}

}  // namespace

FileReplaceResult ReplaceFileContent(const std::filesystem::path& target, std::string_view content) {
  const std::filesystem::path partial = PartialName(target);
  // The new content reaches the disk before it takes the place of a file that
  // is there: a failure of the machine then leaves the old file or the new,
  // never neither. A new file has nothing to lose, and a folder of many new
  // files (an export) is not made to wait for the disk once per file.
  const bool replacing = GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES;
  {
    KernelHandle file(
        CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return {FileReplaceStep::Create, Win32Error(GetLastError())};
    if (!WriteAll(file.get(), content) || (replacing && !FlushFileBuffers(file.get()))) {
      const DWORD error = GetLastError();
      file.reset();
      DeleteFileW(partial.c_str());
      return {FileReplaceStep::Write, Win32Error(error)};
    }
  }
  const DWORD moveFlags = MOVEFILE_REPLACE_EXISTING | (replacing ? MOVEFILE_WRITE_THROUGH : 0);
  if (!MoveFileExW(partial.c_str(), target.c_str(), moveFlags)) {
    const DWORD error = GetLastError();
    DeleteFileW(partial.c_str());
    return {FileReplaceStep::Replace, Win32Error(error)};
  }
  return {};
}

}  // namespace quenby
