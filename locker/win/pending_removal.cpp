#include "locker/win/pending_removal.h"

#include <windows.h>

#include <algorithm>

#include "platform/win/registry.h"

namespace quenby::locker {
namespace {

constexpr wchar_t kSessionManager[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr wchar_t kPendingOperations[] = L"PendingFileRenameOperations";
// The system's list names files in the NT namespace.
constexpr std::wstring_view kNtPrefix = L"\\??\\";

// One entry of the list: a file and where it goes; nowhere means deleted.
struct Operation {
  std::wstring from;
  std::wstring to;
};

// REG_MULTI_SZ of pairs, where an empty string is a valid "to": read by
// pairs up to the first empty "from" or the end of the data.
std::vector<Operation> ParseOperations(const std::vector<BYTE>& bytes) {
  std::wstring_view text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
  std::vector<Operation> operations;
  auto next = [&text]() {
    const std::size_t end = std::min(text.find(L'\0'), text.size());
    std::wstring item(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    return item;
  };
  while (!text.empty()) {
    std::wstring from = next();
    if (from.empty()) break;
    operations.push_back({std::move(from), next()});
  }
  return operations;
}

std::vector<BYTE> FormatOperations(const std::vector<Operation>& operations) {
  std::wstring text;
  for (const Operation& operation : operations) {
    text += operation.from;
    text += L'\0';
    text += operation.to;
    text += L'\0';
  }
  text += L'\0';
  const BYTE* begin = reinterpret_cast<const BYTE*>(text.data());
  return {begin, begin + text.size() * sizeof(wchar_t)};
}

std::wstring WithoutNtPrefix(const std::wstring& path) {
  return path.starts_with(kNtPrefix) ? path.substr(kNtPrefix.size()) : path;
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

std::vector<Operation> PendingOperations() {
  RegKey key;
  if (!OpenRegistryKey(HKEY_LOCAL_MACHINE, kSessionManager, KEY_QUERY_VALUE, key).Ok()) return {};
  const RegistryData data = ReadRegistryData(key.get(), kPendingOperations);
  if (!data.error.Ok() || data.type != REG_MULTI_SZ) return {};
  return ParseOperations(data.bytes);
}

}  // namespace

Removal DeleteNowOrAtRestart(const std::wstring& file) {
  if (DeleteFileW(file.c_str())) return Removal::Gone;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return Removal::Gone;
  return MoveFileExW(file.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) ? Removal::AtRestart : Removal::Failed;
}

void RemoveFolderNowOrAtRestart(const std::wstring& folder, bool atRestart) {
  if (RemoveDirectoryW(folder.c_str()) || !atRestart) return;
  // Whatever held it (the waiting file, or a system that refuses a folder
  // with a running program in it), at restart it goes only if it is empty.
  if (GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES) {
    MoveFileExW(folder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  }
}

void CancelRemovalAtRestart(const std::vector<std::wstring>& paths) {
  std::vector<Operation> operations = PendingOperations();
  const auto cancelled = [&paths](const Operation& operation) {
    // Only deletions: a rename waiting for the restart is someone else's.
    if (!operation.to.empty()) return false;
    const std::wstring from = WithoutNtPrefix(operation.from);
    return std::any_of(paths.begin(), paths.end(), [&from](const std::wstring& path) { return SamePath(from, path); });
  };
  const auto kept = std::remove_if(operations.begin(), operations.end(), cancelled);
  if (kept == operations.end()) return;
  operations.erase(kept, operations.end());
  RegKey key;
  if (!OpenRegistryKey(HKEY_LOCAL_MACHINE, kSessionManager, KEY_SET_VALUE, key).Ok()) return;
  if (operations.empty()) {
    DeleteRegistryValue(key.get(), kPendingOperations);
    return;
  }
  const std::vector<BYTE> bytes = FormatOperations(operations);
  WriteRegistryData(key.get(), kPendingOperations, REG_MULTI_SZ, bytes.data(), static_cast<DWORD>(bytes.size()));
}

std::vector<std::wstring> RemovalsAtRestart() {
  std::vector<std::wstring> paths;
  for (const Operation& operation : PendingOperations()) {
    if (operation.to.empty()) paths.push_back(WithoutNtPrefix(operation.from));
  }
  return paths;
}

}  // namespace quenby::locker
