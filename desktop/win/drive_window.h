#pragma once
// DriveIconWindow: gives a drive its own icon, the way the shell reads it from a
// drive's root: a copy of an .ico file there and an AUTORUN.INF naming it.
// Icons to start from ship in the program's Lib folder. The folder icon
// window offers it for a drive root (drive_window_opener.h); the launcher
// closes it with the others.
//
//   WindowSlot<DriveIconWindow> drive;
//   if (DriveIconWindow* window = drive.Load(launcher)) window->Show();
#include <windows.h>

#include <optional>
#include <string>

#include "platform/win/controls.h"
#include "platform/win/shadow_label.h"
#include "platform/win/window.h"

namespace quenby::desktop {

class DriveIconWindow : public Window {
 public:
  enum ControlId : int {
    kDriveListId = 1200,
    kNameBoxId,
    kPathBoxId,
    kPreviewId,
    kImportId,
    kApplyId,
    kCloseId = IDCANCEL,  // Esc presses it
  };

  // Selects the drive in the list; false when the list does not hold it.
  bool SelectDrive(wchar_t letter);
  // The selected drive's letter, in capitals.
  std::optional<wchar_t> SelectedDrive() const;
  HWND DriveList() const { return driveList_.Handle(); }
  HWND NameBox() const { return nameBox_; }
  HWND PathBox() const { return pathBox_; }
  HWND Preview() const { return preview_; }
  // Runs a picture button as its click does.
  void Click(int id) { SendMessageW(Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

 protected:
  WindowClass Class() const override { return {L"Quenby.DriveIcons"}; }
  WindowOptions Options() const override;
  void OnCreate() override;
  void OnLayout() override;
  void OnPaint(HDC dc, const RECT& dirty) override;
  void OnDpiChanged() override;
  bool OnDrawItem(int id, const DRAWITEMSTRUCT& item) override;

 private:
  void FillDriveList();
  void Import();
  void Apply();
  void ChooseIconFile(const std::wstring& initialFolder);
  void ShowPreview();
  // False when the file is no picture; the preview is then left as it was.
  bool DrawPreview(const std::wstring& file);

  ComboBoxControl driveList_;
  HWND nameBox_ = nullptr;
  HWND pathBox_ = nullptr;
  HWND preview_ = nullptr;
  HWND title_ = nullptr;
  HWND notice_ = nullptr;
  ShadowLabel driveLabel_;  // each label with its shadow
  ShadowLabel nameLabel_;
  ShadowLabel pathLabel_;
  std::wstring previewFile_;
  // Behind the title.
  static constexpr COLORREF kBand = RGB(36, 74, 140);
  GdiBrush band_{CreateSolidBrush(kBand)};
};

}  // namespace quenby::desktop
