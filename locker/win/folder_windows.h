#pragma once
// The lock window LockWindow and the unlock window UnlockWindow: one folder, one
// password box, one button; each ends the program when it is done or closed.
#include <string>

#include "locker/win/locker_form.h"
#include "locker/win/password_store.h"

namespace quenby::locker {

class FolderPasswordForm : public LockerForm {
 public:
  // folder: the normalised full path of a folder that passed the lock or
  // unlock rules (folder_access.h).
  explicit FolderPasswordForm(std::wstring folder) : folder_(std::move(folder)) {}
  bool Create(HWND owner);

 protected:
  struct Texts {
    const wchar_t* caption;
    const wchar_t* prompt;
    const wchar_t* button;
    const wchar_t* refusalTitle;
    bool largePrompt;
  };
  virtual Texts FormTexts() const = 0;
  virtual std::wstring LabelText() const = 0;
  // Runs after the password was accepted; ends the program.
  virtual void Act() = 0;
  const std::wstring& Folder() const { return folder_; }
  // Shows why a rename failed and ends the program: the folder is as it was.
  void ReportRenameFailure(const wchar_t* what, const std::wstring& reason);

  WindowOptions Options() const override;
  void OnCreate() override;
  void OnDpiChanged() override;

 private:
  void OnButton();
  void OnChecked(const PasswordAnswer& answer);
  void MakePromptFont();
  void FitToFolderLabel();
  void AddPathTooltip();

  std::wstring folder_;
  HWND folderLabel_ = nullptr;
  HWND prompt_ = nullptr;
  HWND password_ = nullptr;
  WindowHandle tooltip_;
  GdiFont promptFont_;
};

class LockWindow : public FolderPasswordForm {
 public:
  using FolderPasswordForm::FolderPasswordForm;

 protected:
  WindowClass Class() const override { return {L"Quenby.Cloister.Lock"}; }
  Texts FormTexts() const override;
  std::wstring LabelText() const override { return Folder(); }
  void Act() override { lockfolder(); }

 private:
  void lockfolder();
};

class UnlockWindow : public FolderPasswordForm {
 public:
  using FolderPasswordForm::FolderPasswordForm;

 protected:
  WindowClass Class() const override { return {L"Quenby.Cloister.Unlock"}; }
  Texts FormTexts() const override;
  std::wstring LabelText() const override;
  void Act() override { unlockfolder(); }

 private:
  void unlockfolder();
};

}  // namespace quenby::locker
