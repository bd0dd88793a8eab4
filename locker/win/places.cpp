#include "locker/win/places.h"

#include <windows.h>
#include <shlobj.h>
#include <knownfolders.h>

#include "locker/win/registry.h"
#include "platform/win/text.h"

namespace quenby::locker {

std::wstring systemdir() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
  std::wstring folder(buffer, length <= MAX_PATH ? length : 0);
  return folder + L"\\";
}

std::wstring programfilesdir() {
  return ReadRegistryValue(HKEY_LOCAL_MACHINE, L"software\\microsoft\\windows\\currentversion", L"ProgramFilesDir")
      .value_or(L"");
}

// The install is for the machine: its shortcuts go where every user of the
// machine finds them, not into the Start menu of whoever typed the
// administrator's credentials.
std::wstring programsfolder() {
  PWSTR path = nullptr;
  std::wstring folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_CommonPrograms, 0, nullptr, &path)) && path) folder = path;
  CoTaskMemFree(path);
  return folder;
}

MachinePlaces CurrentPlaces() { return {Narrow(systemdir()), Narrow(programfilesdir()), Narrow(programsfolder())}; }

InstallLayout CurrentLayout() { return MakeInstallLayout(CurrentPlaces()); }

std::filesystem::path RunningProgram() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length < buffer.size()) {
      buffer.resize(length);
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  const std::filesystem::path self(buffer);
  return self.parent_path() / (self.stem().wstring() + L".exe");
}

}  // namespace quenby::locker
