#pragma once
// FolderIconWindow: gives one folder its own icon and hover tip (through the
// folder's desktop.ini), or puts the standard folder icon back. The icon is
// picked in the icon library, opened modally with this window as requester.
//
//   WindowSlot<FolderIconWindow> folder;
//   if (FolderIconWindow* window = folder.Load(launcher)) window->Show();
#include <windows.h>

#include <array>
#include <string>

#include "platform/win/icon_picker.h"
#include "platform/win/window.h"

namespace quenby::desktop {

// Opens the drive icon window on a drive, for a drive root typed where a
// folder belongs; the program's start wires the window in.
class DriveIconOpener {
 public:
  virtual ~DriveIconOpener() = default;
  virtual void OpenDriveIcons(HWND asker, wchar_t drive) = 0;
};

class FolderIconWindow : public Window, public IconPickRequester {
 public:
  // The four buttons; the last closes, so it is IDCANCEL and Esc presses it.
  enum ButtonIndex { kChangeIcon = 0, kDefaultIcon = 1, kApply = 2, kClose = 3 };

  // The picker lets the user choose the folder's icon.
  explicit FolderIconWindow(IconPicker& picker) : picker_(picker) {}
  // A drive root typed in the folder box is then offered the drive icon window.
  FolderIconWindow(IconPicker& picker, DriveIconOpener& drives) : picker_(picker), drives_(&drives) {}

  HWND Button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
  HWND FolderBox() const { return folderBox_; }
  HWND TipBox() const { return tipBox_; }
  HWND BrowseButton() const { return browseButton_; }
  // The picked icon's file and index text, as the library handed them over.
  const std::wstring& PendingIconFile() const { return pickedFile_; }
  const std::wstring& PendingIndexText() const { return pickedIndexText_; }
  // Which preview is in front: the picked icon, or the folder's own icon.
  bool ShowsPickedIcon() const { return IsWindowVisible(pickedIcon_) != FALSE; }

  void TakeIcon(const PickedIcon& icon) override;
  void AfterIconTaken() override;

 protected:
  WindowClass Class() const override { return {L"Quenby.FolderIcons"}; }
  WindowOptions Options() const override;
  void OnCreate() override;
  void OnLayout() override;
  void OnDpiChanged() override;
  void OnPaint(HDC dc, const RECT& dirty) override;
  bool OnCommand(int id, int code, HWND control) override;
  bool OnTimer(UINT_PTR id) override;
  void OnActivate(bool active) override;

 private:
  void Browse();
  void ChangeIcon();
  void RestoreIcon();
  void ApplyIcon();
  void ShowFolderIcon();
  void BringToFront(HWND preview);
  std::wstring FolderText() const;
  // A refusal of the folder text; for a drive root, with the offer to open
  // the drive icon window for it.
  void ShowRefusal(const std::wstring& folder, const std::wstring& message);

  // The well around the previews, and the previews' background.
  static constexpr COLORREF kWell = RGB(255, 255, 255);

  IconPicker& picker_;
  DriveIconOpener* drives_ = nullptr;
  HWND folderBox_ = nullptr;
  HWND tipBox_ = nullptr;
  HWND browseButton_ = nullptr;
  std::array<HWND, 4> buttons_{};
  HWND folderIcon_ = nullptr;
  HWND pickedIcon_ = nullptr;
  HWND instructions_ = nullptr;
  HWND note_ = nullptr;
  HWND fieldLabels_[2] = {};
  HWND previewLabel_ = nullptr;
  std::wstring pickedFile_;
  std::wstring pickedIndexText_;
  GdiBrush white_{CreateSolidBrush(kWell)};
};

}  // namespace quenby::desktop
