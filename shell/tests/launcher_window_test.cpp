#include "shell/win/launcher_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/keyboard_testing.h"
#include "platform/testing/recording_shell.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"
#include "shell/win/about_window.h"
#include "shell/win/launcher_texts.h"
#include "platform/win/resource_ids.h"
#include "shell/win/scaled_picture.h"

namespace quenby::shell {
namespace {

using Log = std::vector<std::string>;

// Stands in for a tool window (or wraps a real one) and logs what the launcher asks of it.
class RecordingWindow : public ToolWindow {
 public:
  // The log is held by reference and the wrapped window by plain pointer, so both must outlive
  // this object. Without a wrapped window the calls are just logged.
  RecordingWindow(std::string name, Log& log, ToolWindow* real = nullptr)
      : name_(std::move(name)), log_(log), real_(real) {}
  void Show(HWND launcher) override {
    log_.push_back("show " + name_);
    owner = launcher;
    if (real_) real_->Show(launcher);
  }
  void Unload() override {
    log_.push_back("unload " + name_);
    if (real_) real_->Unload();
  }
  // A purely recorded window reports no handle, even after Show, so to the launcher it looks as if
  // it were not loaded.
  HWND Handle() const override { return real_ ? real_->Handle() : nullptr; }
  // The launcher passed to the latest Show; null until then, which lets a test tell which window
  // was opened.
  HWND owner = nullptr;

 private:
  std::string name_;
  Log& log_;
  ToolWindow* real_;
};

// The pixels of a bitmap, top row first, 32 bits each.
std::vector<DWORD> Pixels(HBITMAP bitmap, SIZE size) {
  BITMAPINFO info{};
  // The negative height asks for rows from the top down. At 32 bits a row needs no padding, so
  // pixel (x, y) is at y * width + x.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<DWORD> pixels(static_cast<size_t>(size.cx) * size.cy);
  // GetDIBits needs a device context as well as the bitmap, and the bitmap must not be selected
  // into one during the call.
  WindowDC screen(nullptr);
  GetDIBits(screen.get(), bitmap, 0, size.cy, pixels.data(), &info, DIB_RGB_COLORS);
  return pixels;
}

// The midpoint is taken in 96-DPI units and scaled afterwards, so the same call works at the
// window's current DPI.
POINT Centre(const LauncherWindow& frm, const Rect96& r) { return {frm.Scale(r.x + r.width / 2), frm.Scale(r.y + r.height / 2)}; }

// Opens a new launcher for each test, with its own program folder and recorders.
class LauncherTest : public ::testing::Test {
 protected:
  // The settings and the table of tool windows have to be ready before OpenLauncher, since About
  // is shown while the launcher loads.
  void SetUp() override {
    std::ofstream(folder_ / "config.ini")
        << "[MAINCFG]\r\nversion=5.0.0\r\nwebsite=https://www.example.com/quenby/\r\n";
    windows_.about = &about_;
    windows_.iconResource = &iconResource_;
    windows_.desktopIcons = &desktop_;
    windows_.folderIcons = &folder_icons_;
    windows_.driveIcons = &drive_;
    windows_.iconCreator = &creator_;
    windows_.iconLibrary = &library_;
    OpenLauncher();
  }
  // May be called again by a test after resetting the launcher. A failed assertion leaves just
  // this function, not the test that called it.
  void OpenLauncher() {
    frm_ = std::make_unique<LauncherWindow>(windows_);
    ASSERT_TRUE(frm_->Create(nullptr));
    frm_->Show(SW_SHOWNORMAL);
    testing::PumpMessages();
    // Drops the "show About" entry made during loading, so that tests can count from an empty log.
    log_.clear();
  }
  void TearDown() override {
    frm_.reset();
    // Also runs after a test that closed the launcher and thereby unloaded About, so a second
    // Unload has to be harmless.
    aboutWindow_.Unload();
    // The launcher ends the program when it closes; keep that from the next test.
    MSG quit;
    while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }
  HWND Launcher() const { return frm_->Handle(); }
  void Move(const Rect96& r) { testing::SendMouse(Launcher(), WM_MOUSEMOVE, Centre(*frm_, r)); }
  // Press and release are given separately, because the launcher opens what was pressed, wherever
  // the release happens.
  void Click(const Rect96& press, POINT release, UINT down = WM_LBUTTONDOWN, UINT up = WM_LBUTTONUP) {
    testing::SendMouse(Launcher(), down, Centre(*frm_, press));
    testing::SendMouse(Launcher(), up, release);
  }
  void Click(const Rect96& r) { Click(r, Centre(*frm_, r)); }

  // The order of these members matters. The folder precedes the override that uses its path, the
  // log and the real About window precede the recorders that refer to them, and the launcher comes
  // last, so it is destroyed first.
  testing::TempFolder folder_;
  testing::ProgramFolderOverride useFolder_{folder_.Path()};
  testing::ScriptedPrompts prompts_;
  testing::RecordingShell shell_;
  Log log_;
  OwnedWindow<AboutWindow, Modality::Modeless> aboutWindow_;
  RecordingWindow about_{"About", log_, &aboutWindow_};
  RecordingWindow iconResource_{"IconResource", log_};
  RecordingWindow desktop_{"DesktopIconWindow", log_};
  RecordingWindow folder_icons_{"FolderIconWindow", log_};
  RecordingWindow drive_{"DriveIconWindow", log_};
  RecordingWindow creator_{"IconCreatorWindow", log_};
  RecordingWindow library_{"IconLibraryWindow", log_};
  LauncherTools windows_;
  std::unique_ptr<LauncherWindow> frm_;
};

TEST_F(LauncherTest, OpensAboutAtLoadAndStartsWithTheWelcome) {
  // Opened again with the pointer away from it: a pointer left over the middle
  // of the screen would hover the launcher's background as it appears.
  POINT pointer{};
  GetCursorPos(&pointer);
  // The launcher from SetUp is closed and About unloaded, so that the second opening starts from
  // nothing.
  frm_.reset();
  aboutWindow_.Unload();
  SetCursorPos(0, 0);
  OpenLauncher();
  EXPECT_TRUE(IsWindowVisible(aboutWindow_.Handle()));
  EXPECT_EQ(GetWindow(aboutWindow_.Handle(), GW_OWNER), Launcher());
  // An owned window lies above its owner.
  bool aboutAbove = false;
  // GW_HWNDPREV steps to the next window higher in the Z order, so finding About on this walk
  // proves it lies above the launcher.
  for (HWND w = GetWindow(Launcher(), GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) {
    aboutAbove = aboutAbove || w == aboutWindow_.Handle();
  }
  EXPECT_TRUE(aboutAbove);
  EXPECT_EQ(frm_->HeadlineText(), texts::kStartWelcome);
  wchar_t caption[64];
  GetWindowTextW(Launcher(), caption, 64);
  EXPECT_STREQ(caption, L"Quenby Glyphwright 5");
  RECT client;
  GetClientRect(Launcher(), &client);
  EXPECT_EQ(client.right, frm_->Scale(497));
  EXPECT_EQ(client.bottom, frm_->Scale(440));
  SetCursorPos(pointer.x, pointer.y);  // as the other tests expect to find it
}

TEST_F(LauncherTest, MovingFromToolTwoToToolFourAndThenToTheBackground) {
  Move(layout::ToolRect(2));
  Move(layout::ToolRect(4));
  // Held as a reference, so the checks after the second mouse move read the updated state and not
  // a snapshot.
  const LauncherState& s = frm_->State();
  EXPECT_FALSE(s.DescriptionVisible(2));
  EXPECT_TRUE(s.DescriptionVisible(4));
  EXPECT_EQ(s.DescriptionRect(4).x, 120);
  EXPECT_EQ(s.DescriptionRect(4).y, 180);
  EXPECT_FALSE(s.ToolHighlighted(2));
  EXPECT_TRUE(s.ToolHighlighted(4));
  EXPECT_EQ(frm_->HeadlineText(), L"从任意文件中获取图标...");
  EXPECT_FALSE(s.InstructionsVisible());

  // At 96 DPI this is client point (10, 200), which hits no button and so counts as background.
  testing::SendMouse(Launcher(), WM_MOUSEMOVE, {frm_->Scale(10), frm_->Scale(200)});  // side panel
  EXPECT_TRUE(s.InstructionsVisible());
  EXPECT_FALSE(s.DescriptionVisible(4));
  EXPECT_FALSE(s.ToolHighlighted(4));
  EXPECT_EQ(frm_->HeadlineText(), L"欢迎使用 Quenby Glyphwright");
}

TEST_F(LauncherTest, CornerHoverHighlightsOneCornerAndTheBackgroundClearsIt) {
  Move(layout::CornerRect(3));
  Move(layout::CornerRect(0));
  EXPECT_TRUE(frm_->State().CornerHighlighted(0));
  EXPECT_FALSE(frm_->State().CornerHighlighted(3));
  testing::SendMouse(Launcher(), WM_MOUSEMOVE, {frm_->Scale(10), frm_->Scale(10)});
  EXPECT_FALSE(frm_->State().CornerHighlighted(0));
}

TEST_F(LauncherTest, ReleasingAfterAPressOnAToolOpensIt) {
  // Tool 3 is absent because it starts a process instead of showing a window.
  struct Case {
    int tool;
    RecordingWindow* window;
  } cases[] = {{0, &desktop_}, {1, &folder_icons_}, {2, &creator_}, {4, &library_}};
  for (const Case& c : cases) {
    log_.clear();
    // Released far outside the button, with the right button: it still opens.
    Click(layout::ToolRect(c.tool), {frm_->Scale(480), frm_->Scale(430)}, WM_RBUTTONDOWN, WM_RBUTTONUP);
    ASSERT_EQ(log_.size(), 1u) << c.tool;
    EXPECT_EQ(log_[0].rfind("show ", 0), 0u);
    // The owner is null until Show is called, so this also proves that the expected window was
    // opened; the log check looks at the prefix alone.
    EXPECT_EQ(c.window->owner, Launcher());
  }
  EXPECT_TRUE(shell_.calls.empty());
}

TEST_F(LauncherTest, PressClearsTheHighlightAndAStrayReleaseOpensNothing) {
  Move(layout::ToolRect(1));
  testing::SendMouse(Launcher(), WM_LBUTTONDOWN, Centre(*frm_, layout::ToolRect(1)));
  EXPECT_FALSE(frm_->State().ToolHighlighted(1));
  testing::SendMouse(Launcher(), WM_LBUTTONUP, Centre(*frm_, layout::ToolRect(1)));
  // The release before this did open tool 1's window; its entry is removed so that the stray
  // releases are judged alone.
  log_.clear();
  testing::SendMouse(Launcher(), WM_LBUTTONUP, Centre(*frm_, layout::ToolRect(1)));
  // A press on the background is not a press on a button, so the release over tool 1 that follows
  // opens nothing either.
  testing::SendMouse(Launcher(), WM_LBUTTONDOWN, {frm_->Scale(10), frm_->Scale(10)});
  testing::SendMouse(Launcher(), WM_LBUTTONUP, Centre(*frm_, layout::ToolRect(1)));
  EXPECT_TRUE(log_.empty());
}

TEST_F(LauncherTest, FolderLockerStartsFromTheProgramFolderAsASeparateProcess) {
  Click(layout::ToolRect(3));
  ASSERT_EQ(shell_.calls.size(), 1u);
  const auto& call = shell_.calls[0];
  EXPECT_EQ(call.kind, testing::RecordingShell::Kind::StartProcess);
  // Compared as paths rather than as text. The full path and the working folder both come from the
  // program folder, here the temporary one.
  EXPECT_EQ(std::filesystem::path(call.target), folder_ / "Cloister.exe");
  EXPECT_EQ(call.arguments, L"");
  EXPECT_EQ(call.workingFolder, folder_.Path());
  EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(LauncherTest, AMissingOrFailingFolderLockerIsReportedAndTheLauncherStays) {
  // A missing file has its own message; another start error gets the general one.
  struct Case {
    DWORD error;
    const wchar_t* expectedStart;
  } cases[] = {{ERROR_FILE_NOT_FOUND, texts::kLockerMissing}, {ERROR_BAD_EXE_FORMAT, texts::kLockerFailed}};
  for (const Case& c : cases) {
    prompts_.messages.clear();
    // Sets what the recorded shell reports for the next start, so no real process is needed to
    // produce the failure.
    shell_.result = {.code = c.error, .text = L"system text", .failed = true};
    Click(layout::ToolRect(3));
    ASSERT_EQ(prompts_.messages.size(), 1u);
    const MessagePrompt& box = prompts_.messages[0];
    // rfind with position 0 tests for a prefix: the message opens with the fixed text and may go
    // on with the file name and details.
    EXPECT_EQ(box.text.rfind(c.expectedStart, 0), 0u) << c.error;
    EXPECT_NE(box.text.find(L"Cloister.exe"), std::wstring::npos);
    EXPECT_EQ(box.icon, PromptIcon::Error);
    EXPECT_EQ(box.owner, Launcher());
    EXPECT_TRUE(IsWindow(Launcher()));
  }
}

TEST_F(LauncherTest, WebSiteCornerOpensTheAddressSetting) {
  Click(layout::CornerRect(3));
  ASSERT_EQ(shell_.calls.size(), 1u);
  EXPECT_EQ(shell_.calls[0].kind, testing::RecordingShell::Kind::Open);
  EXPECT_EQ(shell_.calls[0].target, L"https://www.example.com/quenby/");
  EXPECT_EQ(shell_.calls[0].owner, Launcher());
  EXPECT_EQ(shell_.calls[0].workingFolder, folder_.Path());

  // A setting that is not a web address is never handed to the shell.
  std::ofstream(folder_ / "config.ini") << "[MAINCFG]\r\nwebsite=C:\\Windows\\notepad.exe\r\n";
  // The file was rewritten while the launcher stayed open, so the setting must be read at the
  // click and not kept from loading.
  Click(layout::CornerRect(3));
  // Still the one call from the first click; the refused address added none.
  EXPECT_EQ(shell_.calls.size(), 1u);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].text, texts::kNoWebSite);
}

TEST_F(LauncherTest, IconResourceCornerShowsItAndPressOnACornerOpensNothing) {
  // Corner buttons act on release like the tools, so the log stays empty between the two messages.
  testing::SendMouse(Launcher(), WM_LBUTTONDOWN, Centre(*frm_, layout::CornerRect(1)));
  EXPECT_TRUE(log_.empty());
  testing::SendMouse(Launcher(), WM_LBUTTONUP, Centre(*frm_, layout::CornerRect(1)));
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "show IconResource");
}

TEST_F(LauncherTest, AboutCornerShowsAModalAboutBoxWithTheVersion) {
  // These are static because the timer and enumeration callbacks are plain function pointers and
  // cannot capture locals. They are reset here so that a repeated run does not see old values.
  static std::wstring seenVersion;
  static bool launcherWasDisabled;
  seenVersion.clear();
  launcherWasDisabled = false;
  static HWND launcher;
  launcher = Launcher();
  // Click blocks in the box's modal loop, so the checks run from a timer that this loop
  // dispatches. Set before the click, it fires every 50 ms and returns until the box can be found.
  SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = testing::FindOwnWindow(L"关于 Quenby Glyphwright");
    if (!box) return;
    // Stopped at the first sight of the box, so the checks and the close message happen once.
    KillTimer(nullptr, id);
    // Sampled while the box is open; after Click returns the launcher is enabled again.
    launcherWasDisabled = !IsWindowEnabled(launcher);
    EnumChildWindows(
        box,
        [](HWND child, LPARAM) -> BOOL {
          wchar_t text[128] = L"";
          GetWindowTextW(child, text, 128);
          if (wcsstr(text, L"5.0.0")) seenVersion = text;
          return TRUE;
        },
        0);
    // Posted rather than sent, so this callback finishes before the box handles the close.
    PostMessageW(box, WM_CLOSE, 0, 0);
  });
  Click(layout::CornerRect(2));  // returns when the box has closed
  EXPECT_TRUE(launcherWasDisabled);
  EXPECT_EQ(seenVersion, L"版本 5.0.0");
  EXPECT_TRUE(IsWindowEnabled(Launcher()));
  EXPECT_EQ(frm_->ProgramAboutBox(), nullptr);
}

TEST_F(LauncherTest, ClosingUnloadsEveryWindowInOrderAndEndsTheProgram) {
  Click(layout::CornerRect(0));
  // The exact order is part of the check. No "show" entry appears, because the log was cleared
  // after loading.
  const Log expected = {"unload About",   "unload FolderIconWindow",   "unload DriveIconWindow",          "unload IconLibraryWindow",
                        "unload DesktopIconWindow", "unload IconResource", "unload IconCreatorWindow"};
  EXPECT_EQ(log_, expected);
  EXPECT_FALSE(frm_->IsLoaded());
  // The recorder passes Unload on to the real About window, so its handle is gone as well.
  EXPECT_EQ(aboutWindow_.Handle(), nullptr);
  MSG quit;
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(LauncherTest, AboutStaysBesideTheLauncherAcrossMinimiseAndRestore) {
  RECT launcher, about, aboutClient;
  GetWindowRect(Launcher(), &launcher);
  GetClientRect(aboutWindow_.Handle(), &aboutClient);
  GetWindowRect(aboutWindow_.Handle(), &about);
  // About's left edge is the launcher's left minus About's client width plus 80 scaled units, so
  // at 96 DPI the two overlap horizontally by about 80 pixels.
  EXPECT_EQ(about.left, launcher.left - aboutClient.right + frm_->Scale(80));
  const LONG top = about.top;
  // Repeated because an offset added on each restore would show up as a growing difference in the
  // top.
  for (int i = 0; i < 3; ++i) {
    ShowWindow(Launcher(), SW_MINIMIZE);
    ShowWindow(Launcher(), SW_RESTORE);
    testing::PumpMessages();
  }
  GetWindowRect(aboutWindow_.Handle(), &about);
  EXPECT_EQ(about.top, top);
  EXPECT_EQ(about.left, launcher.left - aboutClient.right + frm_->Scale(80));
}

TEST_F(LauncherTest, AboutStaysInsideTheWorkAreaWhereItsPlaceBesideTheLauncherIsOffScreen) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  // The work area excludes the taskbar, and it is taken from the monitor the launcher is on, which
  // need not start at (0, 0).
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(Launcher(), MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT work = monitor.rcWork;
  RECT launcher;
  GetWindowRect(Launcher(), &launcher);
  // In the bottom-left corner About's place lies left of the screen and below it.
  SetWindowPos(Launcher(), nullptr, work.left, work.bottom - (launcher.bottom - launcher.top), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Restoring makes About take its place again from the launcher's new position.
  ShowWindow(Launcher(), SW_MINIMIZE);
  ShowWindow(Launcher(), SW_RESTORE);
  testing::PumpMessages();
  RECT about;
  GetWindowRect(aboutWindow_.Handle(), &about);
  // Both overflowing edges are pulled back exactly to the border of the work area, with no extra
  // margin.
  EXPECT_EQ(about.left, work.left);
  EXPECT_EQ(about.bottom, work.bottom);
  EXPECT_GE(about.top, work.top);
  EXPECT_LE(about.right, work.right);
}

// At 144 DPI About is half as large again; beside a launcher at the bottom
// of the screen it stays inside the work area.
TEST_F(LauncherTest, At144DpiAboutStaysInsideTheWorkArea) {
  for (HWND window : {Launcher(), aboutWindow_.Handle()}) {
    RECT frame{};
    GetWindowRect(window, &frame);
    RECT suggested{frame.left, frame.top, frame.left + (frame.right - frame.left) * 3 / 2,
                   frame.top + (frame.bottom - frame.top) * 3 / 2};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  }
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(Launcher(), MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT work = monitor.rcWork;
  RECT launcher{};
  GetWindowRect(Launcher(), &launcher);
  SetWindowPos(Launcher(), nullptr, work.left + 300, work.bottom - (launcher.bottom - launcher.top), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(Launcher(), SW_MINIMIZE);
  ShowWindow(Launcher(), SW_RESTORE);
  testing::PumpMessages();
  RECT about{};
  GetWindowRect(aboutWindow_.Handle(), &about);
  EXPECT_EQ(frm_->Dpi(), 144u);
  EXPECT_LE(about.bottom, work.bottom);
  EXPECT_GE(about.top, work.top);
  EXPECT_GE(about.left, work.left);
  EXPECT_LE(about.right, work.right);
}

TEST_F(LauncherTest, AtAHigherDpiTheWindowAndItsButtonsScale) {
  RECT frame;
  GetWindowRect(Launcher(), &frame);
  // WM_DPICHANGED carries the DPI in both halves of wParam and a pointer to the suggested window
  // rectangle in lParam. The rectangle must live until the message returns, which SendMessage
  // ensures.
  RECT suggested{frame.left, frame.top, frame.left + 800, frame.top + 700};
  SendMessageW(Launcher(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  ASSERT_EQ(frm_->Dpi(), 144u);
  // The last pixel of tool 4 at 144 DPI still hits it; the next one does not.
  const Rect96 tool = layout::ToolRect(4);
  testing::SendMouse(Launcher(), WM_MOUSEMOVE,
                     {ScaleForDpi(tool.x + tool.width, 144) - 1, ScaleForDpi(tool.y + 5, 144)});
  EXPECT_TRUE(frm_->State().ToolHighlighted(4));
  testing::SendMouse(Launcher(), WM_MOUSEMOVE,
                     {ScaleForDpi(tool.x + tool.width, 144) + 1, ScaleForDpi(tool.y + 5, 144)});
  EXPECT_FALSE(frm_->State().ToolHighlighted(4));
}

TEST_F(LauncherTest, KeyboardMovesAlongTheToolsAndEnterOpensOne) {
  // With no focus yet the first Right lands on tool 0. The next goes to 1, Left returns to 0, and
  // another Left wraps to 4, the tool that Enter then opens.
  SendMessageW(Launcher(), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_TRUE(frm_->State().ToolHighlighted(0));
  SendMessageW(Launcher(), WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageW(Launcher(), WM_KEYDOWN, VK_LEFT, 0);
  SendMessageW(Launcher(), WM_KEYDOWN, VK_LEFT, 0);  // wraps round to the last tool
  EXPECT_TRUE(frm_->State().ToolHighlighted(4));
  SendMessageW(Launcher(), WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "show IconLibraryWindow");
}

TEST_F(LauncherTest, OneButtonIsLitAtMostAndLeavingTheWindowClearsIt) {
  Move(layout::ToolRect(1));
  Move(layout::CornerRect(2));  // straight from a tool to a corner button
  EXPECT_FALSE(frm_->State().ToolHighlighted(1));
  EXPECT_TRUE(frm_->State().CornerHighlighted(2));
  // Lights a tool again, so that the leave message has something to clear.
  Move(layout::ToolRect(2));
  SendMessageW(Launcher(), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(frm_->State().Highlighted(), std::nullopt);
  EXPECT_TRUE(frm_->State().InstructionsVisible());

  // The launcher asks for WM_MOUSELEAVE itself: with the pointer elsewhere the
  // system reports the leave as soon as the next move over a tool is tracked.
  RECT launcher;
  GetWindowRect(Launcher(), &launcher);
  SetCursorPos(launcher.right + 5, launcher.top - 5);
  testing::PumpMessages();
  Move(layout::ToolRect(3));
  EXPECT_TRUE(frm_->State().ToolHighlighted(3));
  // The leave notification arrives as a posted message, so the highlight stays until the queue is
  // processed.
  testing::PumpMessages();
  EXPECT_FALSE(frm_->State().ToolHighlighted(3));
}

TEST_F(LauncherTest, AModalWindowClearsTheHighlightAndSilencesTheTips) {
  // What the tooltip asks the launcher for the text of corner button 1.
  auto tip = [this] {
    NMTTDISPINFOW info{};
    // The control id 1 stands for corner button 1. The text pointer starts null, and a null
    // pointer is turned into an empty string below.
    info.hdr = {nullptr, 1, TTN_GETDISPINFOW};
    SendMessageW(Launcher(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    return std::wstring(info.lpszText ? info.lpszText : L"");
  };
  Move(layout::CornerRect(1));
  EXPECT_EQ(tip(), L"图标资源网站");
  // EnableWindow sends WM_ENABLE before it returns, so the highlight can be checked at once
  // without pumping messages.
  EnableWindow(Launcher(), FALSE);  // what a modal window does to its owner
  EXPECT_FALSE(frm_->State().CornerHighlighted(1));
  EXPECT_EQ(tip(), L"");
  EnableWindow(Launcher(), TRUE);
  Move(layout::CornerRect(1));
  EXPECT_TRUE(frm_->State().CornerHighlighted(1));
  EXPECT_EQ(tip(), L"图标资源网站");
}

TEST_F(LauncherTest, TheHandShowsOverToolsAndCornerButtonsAlike) {
  auto cursorOver = [this](POINT client) {
    POINT screen = client;
    ClientToScreen(Launcher(), &screen);
    // WM_SETCURSOR carries no coordinates, so the real pointer has to stand at the tested spot.
    SetCursorPos(screen.x, screen.y);
    // Clears the cursor first, so a hand left from the previous call cannot pass for a new answer.
    SetCursor(nullptr);
    SendMessageW(Launcher(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Launcher()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
  };
  const HCURSOR hand = cursorOver(Centre(*frm_, layout::ToolRect(0)));
  ASSERT_NE(hand, nullptr);
  for (int i = 0; i < kCornerCount; ++i) EXPECT_EQ(cursorOver(Centre(*frm_, layout::CornerRect(i))), hand) << i;
  // The client point (10, 300) lies on no button, so the cursor there must differ from the hand.
  EXPECT_NE(cursorOver({frm_->Scale(10), frm_->Scale(300)}), hand);
}

TEST_F(LauncherTest, TabReachesTheCornerButtonsAndEnterOrSpaceRunsThem) {
  SetFocus(Launcher());
  // Tabs one to five light tools 0 to 4, and the sixth goes on to corner 3, the start of the
  // corner row.
  for (int i = 0; i < 6; ++i) SendMessageW(Launcher(), WM_KEYDOWN, VK_TAB, 0);  // five tools, then "我们的网站"
  EXPECT_TRUE(frm_->State().FocusVisible());
  EXPECT_TRUE(frm_->State().CornerHighlighted(3));
  SendMessageW(Launcher(), WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_EQ(shell_.calls.size(), 1u);
  EXPECT_EQ(shell_.calls[0].target, L"https://www.example.com/quenby/");

  // The focus is still on corner 3 after Enter; two steps forward lead through 2 to 1.
  SendMessageW(Launcher(), WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageW(Launcher(), WM_KEYDOWN, VK_RIGHT, 0);  // along the corner row: "关于", then "图标资源网站"
  SendMessageW(Launcher(), WM_KEYDOWN, VK_SPACE, 0);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "show IconResource");
}

TEST_F(LauncherTest, AtAHigherDpiThePicturesOfThatScaleAreDrawnPixelForPixel) {
  RECT frame;
  GetWindowRect(Launcher(), &frame);
  RECT suggested{frame.left, frame.top, frame.left + 800, frame.top + 700};
  SendMessageW(Launcher(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  RECT client;
  GetClientRect(Launcher(), &client);
  const SIZE size{client.right, client.bottom};
  WindowDC screen(Launcher());
  MemoryDC dc(CreateCompatibleDC(screen.get()));
  GdiBitmap shot(CreateCompatibleBitmap(screen.get(), size.cx, size.cy));
  {
    // The bitmap is selected just while the launcher paints into it. The scope ends before Pixels
    // reads it, because GetDIBits needs it deselected.
    SelectGuard select(dc.get(), shot.get());
    // WM_PRINTCLIENT paints into the given context, so windows lying over the launcher do not
    // affect the picture.
    SendMessageW(Launcher(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
  }
  const std::vector<DWORD> drawn = Pixels(shot.get(), size);

  const SIZE pictureSize{ScaleForDpi(layout::kClient.width, 144), ScaleForDpi(layout::kClient.height, 144)};
  GdiBitmap background(LoadScaledPicture(IDB_LAUNCHER_BACKGROUND, 144));
  const std::vector<DWORD> picture = Pixels(background.get(), pictureSize);
  // The logo of the side panel, where no text or highlight is drawn over the picture.
  int differing = 0;
  for (int y = frm_->Scale(30); y < frm_->Scale(77); ++y) {
    for (int x = frm_->Scale(26); x < frm_->Scale(73); ++x) {
      // The two images are indexed with their own widths. The top byte is masked off because it
      // carries no colour in this format.
      differing += (drawn[y * size.cx + x] & 0xFFFFFF) != (picture[y * pictureSize.cx + x] & 0xFFFFFF);
    }
  }
  EXPECT_EQ(differing, 0);
}

// The focus events a screen reader hears, as (object, item) pairs.
std::vector<std::pair<HWND, LONG>>* heardFocus = nullptr;
void CALLBACK HearFocus(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG item, DWORD, DWORD) {
  if (heardFocus && object == OBJID_CLIENT) heardFocus->push_back({hwnd, item});
}

// What a screen reader says the focus is on.
std::wstring FocusName(HWND launcher) {
  for (const testing::AccessibleNode& node : testing::AccessibleObjectsOf(launcher)) {
    if (node.item != CHILDID_SELF && (node.state & STATE_SYSTEM_FOCUSED)) return node.name;
  }
  return L"";
}

TEST_F(LauncherTest, KeysMoveTheFocusAScreenReaderHearsAndEnterOpensTheTool) {
  std::vector<std::pair<HWND, LONG>> heard;
  heardFocus = &heard;
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, HearFocus,
                                       GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  SetFocus(Launcher());
  struct Step {
    WORD key;
    bool shift;
    const wchar_t* focus;
    LONG item;
  };
  const Step steps[] = {
      {VK_TAB, false, L"更改Windows桌面图标", 1},
      {VK_RIGHT, false, L"更改Windows文件夹图标", 2},
      {VK_DOWN, false, L"从25种图片格式中创建XP图标", 3},
      {VK_LEFT, false, L"更改Windows文件夹图标", 2},
      {VK_TAB, false, L"从25种图片格式中创建XP图标", 3},
      {VK_TAB, false, L"文件夹保护工具箱", 4},
      {VK_TAB, false, L"从任意文件中获取图标...", 5},
      {VK_TAB, false, L"我们的网站", 9},
      {VK_RIGHT, false, L"关于", 8},
      {VK_RIGHT, false, L"图标资源网站", 7},
      {VK_RIGHT, false, L"退出", 6},
      {VK_RIGHT, false, L"我们的网站", 9},
      {VK_TAB, true, L"从任意文件中获取图标...", 5},
  };
  for (const Step& step : steps) {
    heard.clear();
    testing::KeyThroughLoop(Launcher(), step.key, {.shift = step.shift});
    testing::PumpMessages();
    EXPECT_EQ(FocusName(Launcher()), step.focus) << "key " << step.key;
    ASSERT_FALSE(heard.empty()) << "key " << step.key;
    EXPECT_EQ(heard.back(), (std::pair<HWND, LONG>{Launcher(), step.item})) << "key " << step.key;
  }
  testing::KeyThroughLoop(Launcher(), VK_RETURN);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "show IconLibraryWindow");
  UnhookWinEvent(hook);
  heardFocus = nullptr;
}

TEST_F(LauncherTest, AScreenReaderSeesNineNamedButtonsWhereTheyAreDrawn) {
  const std::vector<testing::AccessibleNode> nodes = testing::AccessibleObjectsOf(Launcher());
  ASSERT_EQ(nodes.size(), 10u);
  EXPECT_EQ(nodes[0].name, texts::kCaption);
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    const testing::AccessibleNode& node = nodes[i];
    const bool tool = i <= kToolCount;
    const int index = static_cast<int>(tool ? i - 1 : i - 1 - kToolCount);
    EXPECT_EQ(node.name, tool ? texts::kToolHeadlines[index] : texts::kCornerTips[index]) << i;
    EXPECT_EQ(node.role, ROLE_SYSTEM_PUSHBUTTON) << i;
    EXPECT_EQ(node.defaultAction, L"按下") << i;
    RECT drawn = frm_->ScaleRect(tool ? layout::ToolRect(index) : layout::CornerRect(index));
    MapWindowPoints(Launcher(), nullptr, reinterpret_cast<POINT*>(&drawn), 2);
    EXPECT_TRUE(EqualRect(&drawn, &node.bounds)) << i;
  }
  // Hovering lights a button for the reader too; its default action opens the tool, queued.
  Move(layout::ToolRect(2));
  EXPECT_TRUE(testing::AccessibleObjectsOf(Launcher())[3].state & STATE_SYSTEM_HOTTRACKED);
  IAccessible* object = nullptr;
  constexpr GUID kAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
  ASSERT_EQ(AccessibleObjectFromWindow(Launcher(), static_cast<DWORD>(OBJID_CLIENT), kAccessible,
                                       reinterpret_cast<void**>(&object)),
            S_OK);
  const RECT tool = nodes[3].bounds;
  VARIANT hit{};
  ASSERT_EQ(object->accHitTest((tool.left + tool.right) / 2, (tool.top + tool.bottom) / 2, &hit), S_OK);
  EXPECT_EQ(hit.lVal, 3);
  VARIANT item{};
  item.vt = VT_I4;
  item.lVal = 3;
  EXPECT_EQ(object->accDoDefaultAction(item), S_OK);
  EXPECT_TRUE(log_.empty());
  testing::PumpMessages();
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "show IconCreatorWindow");
  object->Release();
}

// In high contrast every text stands on the theme's window colour and the
// focus ring is drawn in its highlight; at 96 and 144 DPI, and back.
TEST_F(LauncherTest, InHighContrastTheTextsAndTheFocusTakeTheThemesColours) {
  SetFocus(Launcher());
  testing::KeyThroughLoop(Launcher(), VK_TAB);
  for (const UINT dpi : {96u, 144u}) {
    if (dpi != frm_->Dpi()) {
      RECT frame;
      GetWindowRect(Launcher(), &frame);
      RECT suggested{frame.left, frame.top, frame.left + 800, frame.top + 700};
      SendMessageW(Launcher(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }
    for (const bool contrast : {true, false}) {
      std::optional<testing::HighContrastTheme> theme;
      if (contrast) theme.emplace();
      SendMessageW(Launcher(), WM_SYSCOLORCHANGE, 0, 0);
      RECT client;
      GetClientRect(Launcher(), &client);
      const SIZE size{client.right, client.bottom};
      WindowDC screen(Launcher());
      MemoryDC dc(CreateCompatibleDC(screen.get()));
      GdiBitmap shot(CreateCompatibleBitmap(screen.get(), size.cx, size.cy));
      {
        SelectGuard select(dc.get(), shot.get());
        SendMessageW(Launcher(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
      }
      const std::vector<DWORD> drawn = Pixels(shot.get(), size);
      const auto at = [&](int x96, int y96) { return drawn[frm_->Scale(y96) * size.cx + frm_->Scale(x96)] & 0xFFFFFF; };
      // Pixels are 0xRRGGBB here.
      const Rect96 headline = layout::kHeadline;
      const DWORD plate = at(headline.x + headline.width - 2, headline.y + 2);
      const Rect96 first = layout::ToolRect(0);
      const DWORD ring = at(first.x - 3, first.y + first.height / 2);
      if (contrast) {
        EXPECT_EQ(plate, 0x000000u) << dpi;
        EXPECT_EQ(ring, 0x1AEBFFu) << dpi;
      } else {
        EXPECT_NE(ring, 0x1AEBFFu) << dpi;
      }
      RedrawWindow(Launcher(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      EXPECT_TRUE(testing::SaveScreenshot(
          {Launcher()}, "launcher_" + std::string(contrast ? "contrast_" : "normal_") + std::to_string(dpi) + ".bmp"));
    }
  }
}

}  // namespace
}  // namespace quenby::shell
