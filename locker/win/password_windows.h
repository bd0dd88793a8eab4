#pragma once
// The set-password window SetPasswordWindow (shown by installation) and the
// change-password window ChangePasswordWindow.
#include "locker/win/locker_form.h"

namespace quenby::locker {

class SetPasswordWindow : public LockerForm {
 public:
  bool Create(HWND owner);
  // True once a password was stored; the install then goes on.
  bool Saved() const { return saved_; }

 protected:
  WindowClass Class() const override { return {L"Quenby.Cloister.SetPassword"}; }
  WindowOptions Options() const override;
  void OnCreate() override;
  bool EndsProgramWhenClosed() const override { return !saved_; }

 private:
  void OnSetPassword();

  HWND password_ = nullptr;
  HWND confirm_ = nullptr;
  bool saved_ = false;
};

class ChangePasswordWindow : public LockerForm {
 public:
  bool Create(HWND owner);

 protected:
  WindowClass Class() const override { return {L"Quenby.Cloister.ChangePassword"}; }
  WindowOptions Options() const override;
  void OnCreate() override;

 private:
  void OnChangePassword();

  HWND old_ = nullptr;
  HWND new_ = nullptr;
  HWND confirm_ = nullptr;
};

}  // namespace quenby::locker
