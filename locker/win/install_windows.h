#pragma once
// The install window InstallWindow and the uninstall window UninstallWindow.
#include "locker/win/locker_form.h"

namespace quenby::locker {

class SingleInstance;

class InstallWindow : public LockerForm {
 public:
  explicit InstallWindow(SingleInstance& instance) : instance_(instance) {}

 protected:
  WindowClass Class() const override { return {L"Quenby.Cloister.Install"}; }
  WindowOptions Options() const override;
  void OnCreate() override;

 private:
  void OnInstall();
  SingleInstance& instance_;
};

class UninstallWindow : public LockerForm {
 public:
  // False, after telling the user, when there is nothing to uninstall; the
  // window is then not shown and the program ends.
  static bool CheckInstalled(HWND owner);
  bool Create(HWND owner);

 protected:
  WindowClass Class() const override { return {L"Quenby.Cloister.Uninstall"}; }
  WindowOptions Options() const override;
  void OnCreate() override;

 private:
  void OnUninstall();
  // After the password was accepted: the folders still locked are named and
  // may be unlocked first, then everything is removed and the program ends.
  void Uninstall();
  HWND password_ = nullptr;
};

}  // namespace quenby::locker
