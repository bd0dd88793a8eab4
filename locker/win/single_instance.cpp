#include "locker/win/single_instance.h"

#include <sddl.h>

#include <string>

namespace quenby::locker {
namespace {

// The SID of the user this process runs as, as text; empty when unknown.
std::wstring UserSid() {
  KernelHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put())) return {};
  DWORD size = 0;
  GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
  std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
  if (!GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size)) return {};
  const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
  LPWSTR text = nullptr;
  if (!ConvertSidToStringSidW(user->User.Sid, &text)) return {};
  std::wstring sid(text);
  LocalFree(text);
  return sid;
}

}  // namespace

std::wstring InstanceName() { return L"Local\\Quenby.Cloister.Running." + UserSid(); }

SingleInstance::SingleInstance() {
  mapping_.reset(
      CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(HWND), InstanceName().c_str()));
  anotherWasRunning_ = GetLastError() == ERROR_ALREADY_EXISTS;
  if (mapping_) shared_ = static_cast<HWND*>(MapViewOfFile(mapping_.get(), FILE_MAP_WRITE, 0, 0, sizeof(HWND)));
}

SingleInstance::~SingleInstance() { Release(); }

void SingleInstance::SetWindow(HWND window) {
  // Only the first copy owns the slot; later copies leave it to it.
  if (shared_ && !anotherWasRunning_) *shared_ = window;
}

bool SingleInstance::ShowOtherWindow() const {
  const HWND other = shared_ ? *shared_ : nullptr;
  if (!other || !IsWindow(other)) return false;
  // The window may be owned by a dialog that is in front of it.
  HWND front = GetLastActivePopup(other);
  if (IsIconic(other)) ShowWindow(other, SW_RESTORE);
  SetForegroundWindow(front ? front : other);
  return true;
}

void SingleInstance::Release() {
  if (shared_) {
    if (!anotherWasRunning_) *shared_ = nullptr;
    UnmapViewOfFile(shared_);
    shared_ = nullptr;
  }
  mapping_.reset();
}

}  // namespace quenby::locker
