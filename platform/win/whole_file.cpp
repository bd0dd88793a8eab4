/*
 * Reads a small file into memory in one go, or replaces its content, and reports either outcome as
 * a SystemError. Reading goes from open to size check to a single read, and the first failure ends
 * it with empty content.
 */
#include "platform/win/whole_file.h"

#include "platform/core/file_replace.h"
#include "platform/win/handles.h"

namespace quenby {

WholeFile ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
  WholeFile result;
  // Others may go on reading and replacing it meanwhile; the content read is
  // one version or the other, as replacing is one rename.
  KernelHandle handle(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle) {
    result.error = SystemError::Last(L"The file could not be opened.");
    return result;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle.get(), &size)) {
    result.error = SystemError::Last(L"The file's size could not be read.");
    return result;
  }
  // Checked before the resize, so a huge file costs no memory: with maxBytes 4096, 4096 bytes pass
  // and 4097 fail.
  if (size.QuadPart < 0 || static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
    result.error = SystemError::Of(ERROR_FILE_TOO_LARGE);
    return result;
  }
  result.content.resize(static_cast<std::size_t>(size.QuadPart));
  DWORD read = 0;
  // An empty file succeeds without a read. Fewer bytes than the size promised count as a failure,
  // and the partial content is dropped.
  if (!result.content.empty() &&
      (!ReadFile(handle.get(), result.content.data(), static_cast<DWORD>(result.content.size()), &read, nullptr) ||
       read != result.content.size())) {
    result.error = SystemError::Last(L"The file could not be read.");
    result.content.clear();
  }
  return result;
}

SystemError ReplaceWholeFile(const std::filesystem::path& file, std::string_view content) {
  const FileReplaceResult result = ReplaceFileContent(file, content);
  if (result.Ok()) return {};
  return SystemError::Of(static_cast<DWORD>(result.error.value()), L"The file could not be written.");
}

}  // namespace quenby
