// The icon pick of the desktop icon window on the real Tessera.exe, driven as
// a user drives it: the launcher's desktop icon button, a row, the change
// icon button, the library's import dialog, a double click on the third icon;
// then the registry of the test prefix and the screen are read back.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "desktop/core/desktop_items.h"
#include "desktop/tests/desktop_item_testing.h"
#include "desktop/tests/registry_backup.h"
#include "desktop/win/registry_text.h"
#include "library/win/library_commands.h"
#include "platform/core/dpi.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"
#include "platform/win/handles.h"
#include "platform/win/text.h"
#include "shell/core/launcher_layout.h"

namespace quenby::desktop {
namespace {

using namespace std::chrono_literals;
using namespace quenby::testing;
using namespace quenby::desktop::testing;

const std::filesystem::path kModule = BinaryPath("icons/tests/data") / "icons_test_module.dll";

// Tessera in a folder of its own, with its state images and a settings file
// whose default collection is the small test module.
void InstallTessera(const std::filesystem::path& folder) {
  std::filesystem::copy_file(BinaryPath("app") / TESSERA_EXE, folder / TESSERA_EXE);
  for (const char* icon : {"windows.ico", "user.ico"}) {
    std::filesystem::copy_file(BinaryPath("assets/desktop") / icon, folder / icon);
  }
  std::ifstream in(BinaryPath("app") / "config.ini");
  std::ofstream out(folder / "config.ini");
  for (std::string line; std::getline(in, line);) {
    out << (line.rfind("collection0=", 0) == 0 ? "collection0=" + Narrow(kModule.wstring()) : line) << "\r\n";
  }
}

void Click(HWND window, POINT client) {
  PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

void DoubleClick(HWND window, POINT client) {
  Click(window, client);
  PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(client.x, client.y));
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

// The middle of a list view item's icon, asked of the list in the other process.
POINT ItemIconCentre(HWND list, DWORD processId, int item) {
  KernelHandle process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
  if (!process) return {-1, -1};
  void* remote = VirtualAllocEx(process.get(), nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  RECT rect{LVIR_ICON, 0, 0, 0};
  WriteProcessMemory(process.get(), remote, &rect, sizeof(rect), nullptr);
  const bool asked = SendMessageW(list, LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(remote)) != 0;
  ReadProcessMemory(process.get(), remote, &rect, sizeof(rect), nullptr);
  VirtualFreeEx(process.get(), remote, 0, MEM_RELEASE);
  if (!asked) return {-1, -1};
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Whether a control shows the changed-state image, the orange disc of
// user.ico (the default-state image has no orange at all).
bool ShowsChangedState(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  WindowDC screen(nullptr);
  int orange = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF c = GetPixel(screen.get(), r.left + x, r.top + y);
      if (GetRValue(c) > 200 && GetGValue(c) > 100 && GetGValue(c) < 175 && GetBValue(c) < 90) ++orange;
    }
  }
  return orange * 5 >= width * height;
}

TEST(DesktopEndToEndTest, TheThirdIconPickedInTheLibraryBecomesTheSelectedRowsIcon) {
  testing::RegistryBackups backups = testing::StartFromPlainDesktopItems();
  constexpr int kRow = 2;  // My Documents
  SetBothValues(kRow, L"%systemroot%\\system32\\mydocs.dll,0");
  TempFolder folder;
  InstallTessera(folder.Path());
  const std::filesystem::path picked = folder.Path() / "several_icons.dll";
  std::filesystem::copy_file(kModule, picked);

  ChildProcess tessera(folder / TESSERA_EXE, L"");
  ASSERT_TRUE(tessera.Started()) << GetLastError();
  const DWORD id = tessera.Id();
  HWND launcher = WaitForWindow({.processId = id, .caption = L"Quenby Glyphwright 5"}, 20s);
  ASSERT_NE(launcher, nullptr);

  // The launcher's desktop icon button.
  const UINT dpi = GetDpiForWindow(launcher);
  const Rect96 tool = shell::layout::ToolRect(0);
  Click(launcher, {ScaleForDpi(tool.x + tool.width / 2, dpi), ScaleForDpi(tool.y + tool.height / 2, dpi)});
  HWND desktop = WaitForWindow({.processId = id, .caption = L"更改桌面图标..."});
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(GetWindow(desktop, GW_OWNER), launcher);
  // Pressed again, the button shows the same window rather than a second one.
  Click(launcher, {ScaleForDpi(tool.x + tool.width / 2, dpi), ScaleForDpi(tool.y + tool.height / 2, dpi)});
  Sleep(300);
  EXPECT_EQ(FindWindowOf({.processId = id,
                          .caption = L"更改桌面图标...",
                          .filter = [desktop](HWND other) { return other != desktop; }}),
            nullptr);

  // Select the row, then ask for a new icon.
  const std::vector<HWND> pages = Controls(desktop, L"Quenby.DesktopItemPage");
  ASSERT_EQ(pages.size(), 2u);
  Click(pages[0], {ScaleForDpi(150, dpi), ScaleForDpi(kRow * 48 + 24, dpi)});
  const std::vector<HWND> labels = Controls(pages[0], L"Static");
  ASSERT_EQ(labels.size(), 32u);  // icon, name, description, state image per row
  const HWND state = labels[kRow * 4 + 3];
  ASSERT_TRUE(WaitUntil([&] { return !TextOf(labels[kRow * 4 + 1]).empty() && TextOf(labels[kRow * 4 + 1]) != L"."; }));
  Sleep(300);
  EXPECT_FALSE(ShowsChangedState(state));
  Press(Button(desktop, L"更改图标(&C)"));
  HWND library = WaitForWindow({.processId = id, .caption = L"Quenby图标库"});
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(GetWindow(library, GW_OWNER), desktop);
  EXPECT_TRUE(IsWindowEnabled(desktop));  // not modal: the desktop window stays usable

  // Import a module with several icons through the library's file dialog.
  PostCommand(library, library::kImportButton);
  HWND dialog = WaitForWindow({.processId = id, .className = L"#32770"});
  ASSERT_NE(dialog, nullptr);
  SetNameBox(dialog, picked.wstring());
  PostCommand(dialog, IDOK);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));

  // A double click on the third icon of the list.
  // The visible one of its two lists (the other is the import dialog's preview).
  HWND list = nullptr;
  for (HWND candidate : Controls(library, WC_LISTVIEWW)) {
    if (IsWindowVisible(candidate)) list = candidate;
  }
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 4; }));
  const POINT third = ItemIconCentre(list, id, 2);
  ASSERT_GE(third.x, 0);
  DoubleClick(list, third);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(library); }));

  const std::wstring expected = picked.wstring() + L",2";
  EXPECT_EQ(MachineValue(kRow), expected);
  EXPECT_EQ(UserValue(kRow), expected);
  SetWindowPos(desktop, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(WaitUntil([&] { return ShowsChangedState(state); }, 5s));
  EXPECT_TRUE(SaveScreenshot({desktop}, "desktop_icons_after_pick.bmp"));

  PostMessageW(launcher, WM_CLOSE, 0, 0);
  EXPECT_TRUE(tessera.WaitForExit(15000));
  EXPECT_EQ(tessera.ExitCode(), 0u);
}

}  // namespace
}  // namespace quenby::desktop
