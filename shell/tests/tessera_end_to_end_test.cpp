// Starts the real Tessera.exe, finds its windows by caption, takes a
// screenshot for reviewers and closes it.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/win/handles.h"
#include "platform/testing/test_paths.h"

namespace quenby {
namespace {

struct Found {
  DWORD process;
  const wchar_t* caption;
  HWND window = nullptr;
};

HWND FindProcessWindow(DWORD process, const wchar_t* caption, DWORD timeoutMs) {
  Found found{process, caption};
  for (DWORD waited = 0; waited < timeoutMs && !found.window; waited += 100) {
    EnumWindows(
        [](HWND hwnd, LPARAM data) -> BOOL {
          auto* f = reinterpret_cast<Found*>(data);
          DWORD owner = 0;
          GetWindowThreadProcessId(hwnd, &owner);
          wchar_t text[128] = L"";
          GetWindowTextW(hwnd, text, 128);
          if (owner == f->process && wcscmp(text, f->caption) == 0 && IsWindowVisible(hwnd)) {
            f->window = hwnd;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    if (!found.window) Sleep(100);
  }
  return found.window;
}

// The screen pixels of a rectangle as a 24-bit BMP file.
bool SaveScreenRect(const RECT& r, const std::filesystem::path& file) {
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  WindowDC screen(nullptr);
  MemoryDC dc(CreateCompatibleDC(screen.get()));
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  GdiBitmap shot(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!shot) return false;
  {
    SelectGuard select(dc.get(), shot.get());
    BitBlt(dc.get(), 0, 0, width, height, screen.get(), r.left, r.top, SRCCOPY);
  }
  GdiFlush();
  const DWORD rowSize = ((width * 24 + 31) / 32) * 4;
  const DWORD imageSize = rowSize * height;
  BITMAPFILEHEADER header{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + imageSize),
                          0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
  info.bmiHeader.biSizeImage = imageSize;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&header), sizeof(header));
  out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof(info.bmiHeader));
  out.write(static_cast<const char*>(bits), imageSize);
  return out.good();
}

TEST(TesseraEndToEndTest, StartsWithLauncherAndAboutAndEndsWhenTheLauncherCloses) {
  const std::filesystem::path exe = testing::BinaryPath("shell/win") / TESSERA_EXE;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
  ASSERT_TRUE(CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             exe.parent_path().c_str(), &startup, &info))
      << GetLastError();
  KernelHandle process(info.hProcess);
  KernelHandle thread(info.hThread);

  HWND launcher = FindProcessWindow(info.dwProcessId, L"Quenby Glyphwright 5", 20000);
  HWND about = FindProcessWindow(info.dwProcessId, L"Update info...", 5000);
  EXPECT_NE(launcher, nullptr);
  EXPECT_NE(about, nullptr);

  if (launcher) {
    // Hover the icon creator so the picture shows a description, then keep a
    // screenshot of both windows in the build tree.
    RECT client;
    GetClientRect(launcher, &client);
    const UINT dpi = GetDpiForWindow(launcher);
    PostMessageW(launcher, WM_MOUSEMOVE, 0, MAKELPARAM(MulDiv(293, dpi, 96), MulDiv(67, dpi, 96)));
    Sleep(1000);
    RECT shot, frame;
    GetWindowRect(launcher, &shot);
    if (about && GetWindowRect(about, &frame)) UnionRect(&shot, &shot, &frame);
    EXPECT_TRUE(SaveScreenRect(shot, testing::BinaryPath("screenshots/launcher.bmp")));

    PostMessageW(launcher, WM_CLOSE, 0, 0);
  }
  const DWORD ended = WaitForSingleObject(process.get(), 15000);
  EXPECT_EQ(ended, DWORD(WAIT_OBJECT_0));
  if (ended != WAIT_OBJECT_0) TerminateProcess(process.get(), 1);
  DWORD code = 1;
  GetExitCodeProcess(process.get(), &code);
  EXPECT_EQ(code, 0u);
}

}  // namespace
}  // namespace quenby
