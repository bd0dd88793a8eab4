#include "platform/win/mapped_file.h"

#include <windows.h>

namespace quenby {
namespace {

constexpr LONGLONG kLargestCopiedFile = 256 * 1024;

}  // namespace

void MappedFile::Unmap::operator()(const std::uint8_t* view) const { UnmapViewOfFile(view); }

MappedFile::MappedFile(const std::filesystem::path& path) {
  file_.reset(
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!file_ || !GetFileSizeEx(file_.get(), &size)) {
    error = SystemError::Last(L"The file could not be opened.");
    return;
  }
  if (size.QuadPart == 0) return;  // an empty file cannot be mapped
  // Reading a small file costs fewer calls to the system than mapping it.
  if (size.QuadPart <= kLargestCopiedFile) {
    copy_.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    if (!ReadFile(file_.get(), copy_.data(), static_cast<DWORD>(copy_.size()), &read, nullptr) ||
        read != copy_.size()) {
      error = SystemError::Last(L"The file could not be read.");
      copy_.clear();
    }
    file_.reset();
    return;
  }
  if (static_cast<std::uint64_t>(size.QuadPart) > SIZE_MAX) {
    error = SystemError::Of(ERROR_FILE_TOO_LARGE, L"The file is too large.");
    return;
  }
  const KernelHandle mapping(CreateFileMappingW(file_.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  view_.reset(mapping ? static_cast<const std::uint8_t*>(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0))
                      : nullptr);
  if (!view_) {
    error = SystemError::Last(L"The file could not be read.");
    return;
  }
  size_ = static_cast<std::size_t>(size.QuadPart);
}

}  // namespace quenby
