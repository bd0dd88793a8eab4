#include "locker/win/help_window.h"
#include "locker/win/resource_ids.h"

#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "locker/win/elevation.h"
#include "locker/win/single_instance.h"
#include "platform/win/work_area_placement.h"

namespace quenby::locker {
namespace {

constexpr int kButtonArray = 300;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr Rect96 kIllustration{12, 32, 396, 150};

// The explanation, in two parts with the locked-folder icon between them in
// the place of its three empty lines; each part is as tall as its wrapped text.
constexpr wchar_t kExplanationAbove[] =
    L"After entering the password the folder will be locked and locked icon\r\n"
    L"appears like this:";
constexpr wchar_t kExplanationBelow[] =
    L"Now you need the password to enter the folder.\r\n"
    L"When you double click the folder you will be prompted for password\r\n"
    L"after entering the password the folder will be unlocked.";
constexpr int kTextWidth = 396;
constexpr int kClientWidth = 420;

// The words the elevated copy is started with for each button.
constexpr const wchar_t* kElevatedWords[] = {L"uninstall", L"setpass"};

}  // namespace

WindowOptions LockerHelpWindow::Options() const {
  return {.caption = L"Quenby Vaultkeeper...",
          .clientSize = {kClientWidth, 392},
          .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
          .background = kWhite,
          .iconResource = IDI_PROGRAM,
          // The whole background drags the window, as the title bar does.
          .body = BodyMouse::DragsWindow};
}

// Height in 96-DPI pixels that a label's text takes wrapped at its width.
int LockerHelpWindow::WrappedHeight96(HWND label) const {
  const int length = GetWindowTextLengthW(label);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(label, text.data(), length + 1);
  WindowDC dc(label);
  SelectGuard keep(dc.get(), reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
  RECT bounds{0, 0, Scale(kTextWidth), 0};
  DrawTextW(dc.get(), text.c_str(), length, &bounds, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  return MulDiv(bounds.bottom - bounds.top, kBaseDpi, static_cast<int>(Dpi())) + 2;
}

// Top to bottom, each part below the one before, so that wrapped text at any
// DPI pushes what follows down instead of running under it.
void LockerHelpWindow::OnLayout() {
  // Resizing the window below lays it out again; once is enough.
  if (layingOut_ || !textAbove_) return;
  layingOut_ = true;
  int y = kIllustration.y + kIllustration.height + 12;
  const int above = WrappedHeight96(textAbove_);
  MoveControl(textAbove_, {12, y, kTextWidth, above});
  y += above + 6;
  MoveControl(iconPicture_, {24, y, 32, 32});
  y += 32 + 6;
  const int below = WrappedHeight96(textBelow_);
  MoveControl(textBelow_, {12, y, kTextWidth, below});
  y += below + 14;
  MoveControl(changeButton_, {64, y, 140, 28});
  MoveControl(uninstallButton_, {216, y, 140, 28});
  const int height = y + 28 + 14;
  RECT frame{0, 0, Scale(kClientWidth), Scale(height)};
  AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(Handle(), GWL_EXSTYLE)), Dpi());
  // Grown or shrunk about its centre, so a window centred on the screen stays so.
  RECT now{};
  GetWindowRect(Handle(), &now);
  const int newHeight = frame.bottom - frame.top;
  SetWindowPos(Handle(), nullptr, now.left, (now.top + now.bottom) / 2 - newHeight / 2, frame.right - frame.left,
               newHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  KeepInsideWorkArea(Handle());
  layingOut_ = false;
}

void LockerHelpWindow::OnCreate() {
  // Any folder's icon, asked for by attributes alone.
  SHFILEINFOW info{};
  if (SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof(info),
                     SHGFI_ICON | SHGFI_LARGEICON | SHGFI_USEFILEATTRIBUTES)) {
    folderIcon_.reset(info.hIcon);
  }
  AddControl(WC_STATICW, L"You can make a folder password protected like this: ", SS_LEFT | SS_NOPREFIX,
             {12, 10, 396, 18}, -1);
  // Placed by OnLayout once the window knows its DPI and font.
  textAbove_ = AddControl(WC_STATICW, kExplanationAbove, SS_LEFT | SS_NOPREFIX, {12, 194, kTextWidth, 32}, -1);
  iconPicture_ = AddIconPicture(24, 232);
  textBelow_ = AddControl(WC_STATICW, kExplanationBelow, SS_LEFT | SS_NOPREFIX, {12, 270, kTextWidth, 48}, -1);
  changeButton_ =
      AddControl(WC_BUTTONW, L"Change Password...", WS_TABSTOP | BS_PUSHBUTTON, {64, 350, 140, 28}, kButtonArray + 1);
  uninstallButton_ =
      AddControl(WC_BUTTONW, L"Uninstall Vaultkeep", WS_TABSTOP | BS_PUSHBUTTON, {216, 350, 140, 28}, kButtonArray);
  OnClick(kButtonArray, [this] { OnButtonArray(0); });
  OnClick(kButtonArray + 1, [this] { OnButtonArray(1); });
}

void LockerHelpWindow::OnButtonArray(int index) {
  // Both windows write to the system folder; without administrator rights an
  // elevated copy takes over, and this one stops counting as running so that
  // the new copy is not turned away.
  if (!IsElevated()) {
    instance_.Release();
    RestartElevated(Handle(), kElevatedWords[index]);
    return;
  }
  if (index == 1) {
    if (ChangePasswordWindow* window = changePassword_.Load(Handle())) window->Show();
    return;
  }
  if (!UninstallWindow::CheckInstalled(Handle())) {
    EndProgram();
    return;
  }
  if (UninstallWindow* window = uninstall_.Load(Handle())) window->Show();
}

// A framed picture of an ordinary folder and its shortcut menu with the "Lock Folder" verb
// picked, drawn here so that it is sharp at every DPI.
void LockerHelpWindow::PaintIllustration(HDC dc) const {
  RECT frame = ScaleRect(kIllustration);
  DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  FillRect(dc, &frame, GetSysColorBrush(COLOR_WINDOW));
  if (folderIcon_) {
    const int iconSize = Scale(32);
    DrawIconEx(dc, frame.left + Scale(24), frame.top + Scale(20), folderIcon_.get(), iconSize, iconSize, 0, nullptr,
               DI_NORMAL);
  }
  SelectGuard keepFont(dc, Font());
  SetBkMode(dc, TRANSPARENT);
  const wchar_t* items[] = {L"Open", L"Explore", L"Search...", L"Lock Folder", L"Properties"};
  RECT menu{frame.left + Scale(90), frame.top + Scale(14), frame.left + Scale(250), frame.top + Scale(14 + 5 * 22)};
  FillRect(dc, &menu, GetSysColorBrush(COLOR_MENU));
  RECT border = menu;
  DrawEdge(dc, &border, EDGE_RAISED, BF_RECT);
  for (int i = 0; i < 5; ++i) {
    RECT item{menu.left + Scale(3), menu.top + Scale(3 + i * 21), menu.right - Scale(3),
              menu.top + Scale(3 + (i + 1) * 21)};
    const bool picked = i == 3;
    if (picked) FillRect(dc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(picked ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    item.left += Scale(18);
    DrawTextW(dc, items[i], -1, &item, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
}

}  // namespace quenby::locker
