/*
 * Reads a file whole or not at all, and replaces one by filling a sibling file and renaming it
 * over the target, so that a reader meets the old content or the new.
 */
#include "locker/win/atomic_file.h"

#include "platform/win/handles.h"

namespace quenby::locker {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
  KernelHandle handle(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle.get(), &size) || size.QuadPart < 0 ||
      static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
    return std::nullopt;
  }
  std::string content(static_cast<std::size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  // An empty file skips the read and yields an empty string, not nullopt. A file that shrank from
  // 20 bytes to 12 since the size query gives read 12 and is refused, not returned with a tail of
  // zeros.
  if (!content.empty() &&
      (!ReadFile(handle.get(), content.data(), static_cast<DWORD>(content.size()), &read, nullptr) ||
       read != content.size())) {
    return std::nullopt;
  }
  return content;
}

DWORD ReplaceWholeFile(const std::filesystem::path& file, const std::string& content) {
  // A name of this process only, so that two copies writing at once never
  // share a half-written file.
  std::filesystem::path fresh = file;
  fresh += L"." + std::to_wstring(GetCurrentProcessId()) + L".new";
  {
    KernelHandle handle(CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
    if (!handle) return GetLastError();
    DWORD written = 0;
    const bool ok = WriteFile(handle.get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
                    written == content.size() && FlushFileBuffers(handle.get());
    if (!ok) {
      // Saved first, since closing and deleting can change the last error. The handle was opened
      // without sharing, so the file can be deleted only once it is closed.
      const DWORD error = GetLastError();
      handle.reset();
      DeleteFileW(fresh.c_str());
      return error == ERROR_SUCCESS ? ERROR_WRITE_FAULT : error;
    }
  }
  if (!MoveFileExW(fresh.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    DeleteFileW(fresh.c_str());
    return error;
  }
  return ERROR_SUCCESS;
}

}  // namespace quenby::locker
