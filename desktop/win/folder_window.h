#pragma once
// FormFolder: gives one folder its own icon and hover tip (through the
// folder's desktop.ini), or puts the standard folder icon back. The icon is
// picked in the icon library, opened modally with this window as requester.
//
//   WindowSlot<FormFolder> folder;
//   if (FormFolder* window = folder.Load(launcher)) window->Show();
#include <windows.h>

#include <array>
#include <string>

#include "library/win/icon_pick.h"
#include "platform/win/window.h"

namespace quenby::desktop {

class FormFolder : public Window, public library::IconPickRequester {
 public:
  // Button(0) to Button(3); Button(3) closes, so it is IDCANCEL and Esc presses it.
  enum ButtonIndex { kChangeIcon = 0, kDefaultIcon = 1, kApply = 2, kClose = 3 };

  HWND Button(int index) const { return Button_[static_cast<std::size_t>(index)]; }
  HWND FolderBox() const { return IconPath_; }
  HWND TipBox() const { return IconTip_; }
  HWND BrowseButton() const { return Image1_; }
  // The picked icon's file and index text, as the library handed them over.
  const std::wstring& PendingIconFile() const { return iconFile_Path_; }
  const std::wstring& PendingIndexText() const { return iconFile_no_; }
  // Which preview is in front: the picked icon, or the folder's own icon.
  bool ShowsPickedIcon() const { return IsWindowVisible(icon_View_Ex_) != FALSE; }

  void TakeIcon(const library::PickedIcon& icon) override;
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
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Browse();
  void ChangeIcon();
  void RestoreIcon();
  void ApplyIcon();
  void ShowFolderIcon();
  void BringToFront(HWND preview);
  std::wstring FolderText() const;

  HWND IconPath_ = nullptr;
  HWND IconTip_ = nullptr;
  HWND Image1_ = nullptr;
  std::array<HWND, 4> Button_{};
  HWND icon_View_ = nullptr;
  HWND icon_View_Ex_ = nullptr;
  HWND Label5_ = nullptr;
  HWND Label3_ = nullptr;
  HWND Label2_[2] = {};
  HWND Label1_ = nullptr;
  std::wstring iconFile_Path_;
  std::wstring iconFile_no_;
  GdiBrush white_{CreateSolidBrush(RGB(255, 255, 255))};
};

}  // namespace quenby::desktop
