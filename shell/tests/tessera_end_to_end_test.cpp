// Starts the real Tessera.exe, finds its windows by caption, takes a
// screenshot for reviewers and closes it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"

namespace quenby {
namespace {

using namespace std::chrono_literals;

TEST(TesseraEndToEndTest, StartsWithLauncherAndAboutAndEndsWhenTheLauncherCloses) {
  testing::ChildProcess tessera(testing::BinaryPath("app") / TESSERA_EXE, L"");
  ASSERT_TRUE(tessera.Started()) << GetLastError();

  HWND launcher = testing::WaitForWindow({.processId = tessera.Id(), .caption = L"Quenby Glyphwright 5"}, 20s);
  HWND about = testing::WaitForWindow({.processId = tessera.Id(), .caption = L"Update info..."}, 5s);
  EXPECT_NE(launcher, nullptr);
  EXPECT_NE(about, nullptr);

  if (launcher) {
    // Hover the icon creator so the picture shows a description, then keep a
    // screenshot of both windows in the build tree.
    const UINT dpi = GetDpiForWindow(launcher);
    PostMessageW(launcher, WM_MOUSEMOVE, 0, MAKELPARAM(MulDiv(293, dpi, 96), MulDiv(67, dpi, 96)));
    Sleep(1000);
    EXPECT_TRUE(testing::SaveScreenshot({launcher, about}, "launcher.bmp"));
    PostMessageW(launcher, WM_CLOSE, 0, 0);
  }
  EXPECT_TRUE(tessera.WaitForExit(15000));
  EXPECT_EQ(tessera.ExitCode(), 0u);
}

// The program asks for no elevation: it runs with the rights of the user who starts it.
TEST(TesseraEndToEndTest, TheManifestAsksToRunAsTheInvoker) {
  const auto exe = testing::BinaryPath("app") / TESSERA_EXE;
  const HMODULE module =
      LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr) << GetLastError();
  const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  ASSERT_NE(found, nullptr);
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
  const std::string manifest(bytes, SizeofResource(module, found));
  FreeLibrary(module);
  EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"), std::string::npos);
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
}

// A second start opens no second copy: the running launcher comes back from
// the task bar and to the front, and the second copy ends at once.
TEST(TesseraEndToEndTest, ASecondStartBringsTheRunningLauncherToTheFront) {
  const auto exe = testing::BinaryPath("app") / TESSERA_EXE;
  testing::ChildProcess first(exe, L"");
  ASSERT_TRUE(first.Started()) << GetLastError();
  const HWND launcher = testing::WaitForWindow({.processId = first.Id(), .caption = L"Quenby Glyphwright 5"}, 20s);
  ASSERT_NE(launcher, nullptr);
  ASSERT_NE(testing::WaitForWindow({.processId = first.Id(), .caption = L"Update info..."}, 5s), nullptr);
  ShowWindow(launcher, SW_MINIMIZE);
  ASSERT_TRUE(testing::WaitUntil([&] { return IsIconic(launcher) != FALSE; }, 5s));

  testing::ChildProcess second(exe, L"");
  ASSERT_TRUE(second.Started()) << GetLastError();
  EXPECT_TRUE(second.WaitForExit(15000));
  EXPECT_EQ(second.ExitCode(), 0u);
  EXPECT_TRUE(testing::WaitUntil([&] { return !IsIconic(launcher); }, 5s));
  EXPECT_TRUE(testing::WaitUntil([&] { return GetForegroundWindow() == launcher; }, 5s));
  EXPECT_EQ(testing::FindWindowOf({.processId = second.Id()}), nullptr);

  PostMessageW(launcher, WM_CLOSE, 0, 0);
  EXPECT_TRUE(first.WaitForExit(15000));
}

}  // namespace
}  // namespace quenby
