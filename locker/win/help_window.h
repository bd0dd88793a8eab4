#pragma once
// The help window LockerHelpWindow: how locking works, and the way to the
// change-password and uninstall windows.
#include "locker/win/install_windows.h"
#include "locker/win/locker_form.h"
#include "locker/win/password_windows.h"

namespace quenby::locker {

class SingleInstance;

class LockerHelpWindow : public LockerForm {
 public:
  explicit LockerHelpWindow(SingleInstance& instance) : instance_(instance) {}

 protected:
  WindowClass Class() const override { return {L"Quenby.Cloister.Help"}; }
  WindowOptions Options() const override;
  void OnCreate() override;
  void OnLayout() override;
  void OnPaint(HDC dc, const RECT&) override { PaintIllustration(dc); }

 private:
  int WrappedHeight96(HWND label) const;

  // The two buttons are one array; index 0 uninstalls, 1 changes the password.
  void OnButtonArray(int index);
  void PaintIllustration(HDC dc) const;

  SingleInstance& instance_;
  HWND textAbove_ = nullptr;
  HWND iconPicture_ = nullptr;
  HWND textBelow_ = nullptr;
  HWND changeButton_ = nullptr;
  HWND uninstallButton_ = nullptr;
  bool layingOut_ = false;
  Icon folderIcon_;  // the system's own folder icon, for the illustration
  WindowSlot<ChangePasswordWindow> changePassword_;
  WindowSlot<UninstallWindow> uninstall_;
};

}  // namespace quenby::locker
