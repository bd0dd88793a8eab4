/*
 * Turns a collection number into a file path, and fetches one web address, by reading settings at
 * the time of the call; no result is kept here.
 */
#include "library/win/collections.h"

#include <windows.h>

#include "platform/win/program_folder.h"
#include "platform/win/config.h"

namespace quenby::library {
namespace {

std::filesystem::path SystemFolder() {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  // GetSystemDirectoryW returns 0 on failure and the needed size when the buffer is too small;
  // both cases give an empty path.
  return length > 0 && length < MAX_PATH ? std::filesystem::path(folder) : std::filesystem::path();
}

}  // namespace

std::filesystem::path CollectionFile(int index) {
  if (index < 0 || index >= kCollectionCount) return {};
  const std::wstring value = ReadConfigValue(kConfigSection, L"collection" + std::to_wstring(index));
  const bool missing = value.empty() || value == kConfigMissing;
  if (missing) return index == 0 ? SystemFolder() / L"shell32.dll" : std::filesystem::path();
  const std::filesystem::path file(value);
  return file.is_absolute() ? file : ProgramFolder() / file;
}

std::optional<std::wstring> MoreIconsAddress() { return ReadWebAddress(L"moreicons"); }

}  // namespace quenby::library
