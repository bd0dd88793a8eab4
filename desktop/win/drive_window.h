#pragma once
// frmDriver: gives a drive its own icon, the way the shell reads it from a
// drive's root: a copy of an .ico file there and an AUTORUN.INF naming it.
// Icons to start from ship in the program's Lib folder. Nothing opens this
// window in the suite; the launcher closes it with the others.
//
//   WindowSlot<frmDriver> drive;
//   if (frmDriver* window = drive.Load(launcher)) window->Show();
#include <windows.h>

#include <optional>
#include <string>

#include "library/win/shadow_label.h"
#include "platform/win/window.h"

namespace quenby::desktop {

class frmDriver : public Window {
 public:
  enum ControlId : int {
    kDriveListId = 1200,  // txtHD
    kNameBoxId,           // txtName
    kPathBoxId,           // txtPath
    kPreviewId,           // imgIco
    kImportId,            // ImportIcon
    kApplyId,             // Image2
    kCloseId = IDCANCEL,  // CmdClose: Esc presses it
  };

  // Selects the drive in the list; false when the list does not hold it.
  bool SelectDrive(wchar_t letter);
  // The selected drive's letter, in capitals.
  std::optional<wchar_t> SelectedDrive() const;
  HWND DriveList() const { return txtHD_; }
  HWND NameBox() const { return txtName_; }
  HWND PathBox() const { return txtPath_; }
  HWND Preview() const { return imgIco_; }
  // Runs a picture button as its click does.
  void Click(int id) { SendMessageW(Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

 protected:
  WindowClass Class() const override { return {L"Quenby.DriveIcons"}; }
  WindowOptions Options() const override;
  void OnCreate() override;
  void OnLayout() override;
  void OnPaint(HDC dc, const RECT& dirty) override;
  void OnDpiChanged() override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FillDriveList();
  void Import();
  void Apply();
  void ChooseIconFile(const std::wstring& initialFolder);
  void ShowPreview();
  // False when the file is no picture; the preview is then left as it was.
  bool DrawPreview(const std::wstring& file);

  HWND txtHD_ = nullptr;
  HWND txtName_ = nullptr;
  HWND txtPath_ = nullptr;
  HWND imgIco_ = nullptr;
  HWND Label3_ = nullptr;
  HWND Label4_ = nullptr;
  library::ShadowLabel Label2_;     // Label2(0) with its shadow Label2(1)
  library::ShadowLabel nameLabel_;  // Label1(0) with its shadow Label1(5)
  library::ShadowLabel pathLabel_;  // Label1(2) with its shadow Label1(3)
  std::wstring previewFile_;
  GdiBrush band_{CreateSolidBrush(RGB(36, 74, 140))};
};

}  // namespace quenby::desktop
