#include "shell/win/launcher_window.h"

#include <commctrl.h>

#include "platform/win/program_folder.h"
#include "platform/win/prompts.h"
#include "platform/win/shell_actions.h"
#include "platform/core/add_backslash.h"
#include "platform/win/app_title.h"
#include "platform/win/config.h"
#include "platform/win/high_contrast.h"
#include "shell/win/launcher_instance.h"
#include "shell/win/launcher_texts.h"
#include "platform/win/resource_ids.h"
#include "shell/win/scaled_picture.h"
#include "platform/win/work_area_placement.h"

namespace quenby::shell {
namespace {

constexpr COLORREF kWindowGrey = RGB(64, 64, 64);
constexpr COLORREF kLabelText = RGB(255, 255, 255);

constexpr COLORREF kBrandNameText = RGB(240, 240, 240);
constexpr COLORREF kBrandTaglineText = RGB(176, 176, 176);
constexpr COLORREF kVersionMarkText = RGB(31, 143, 153);

// A font of the window's face, bold or not, whose letters are pixels96 high at 96 DPI.
GdiFont MakeFont(HFONT like, int pixels96, UINT dpi) {
  LOGFONTW lf{};
  GetObjectW(like, sizeof(lf), &lf);
  // Negative sets the height of the letters without the line's extra leading: 10 becomes -15 at
  // 144 DPI.
  lf.lfHeight = -ScaleForDpi(pixels96, dpi);
  return GdiFont(CreateFontIndirectW(&lf));
}

// Windows reports the first code when only the file is absent and the second when a folder on the
// way to it is.
bool IsMissingFile(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

}  // namespace

LauncherWindow::LauncherWindow(LauncherTools windows) : windows_(windows) {}

// Painted whole by Paint, off screen: no background brush.
WindowClass LauncherWindow::Class() const { return {.name = kLauncherClass, .paintsBackground = false}; }

WindowOptions LauncherWindow::Options() const {
  return {.caption = texts::kCaption,
          .clientSize = layout::kClient,
          .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
          .exStyle = 0,
          .background = kWindowGrey,
          .iconResource = IDI_TESSERA};
}

void LauncherWindow::OnCreate() {
  // Registers the common control classes, the tooltip's among them, so it has to precede
  // AddTooltips.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_LINK_CLASS | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  LoadPictures();
  MakeLabelFonts();
  AddTooltips();
  // The launcher itself is not on screen yet, so this window gets its place beside it only at the
  // first OnShowWindow.
  if (windows_.about) windows_.about->Show(Handle());
}

void LauncherWindow::LoadPictures() {
  background_.reset(LoadScaledPicture(IDB_LAUNCHER_BACKGROUND, Dpi()));
  for (int i = 0; i < kToolCount; ++i) {
    // The highlight resources are numbered four apart, so tool 2 uses IDB_TOOL_HIGHLIGHT_0 + 8;
    // the corners below follow the same step.
    toolHighlights_[i].reset(LoadScaledPicture(IDB_TOOL_HIGHLIGHT_0 + 4 * i, Dpi()));
  }
  for (int i = 0; i < kCornerCount; ++i) {
    cornerHighlights_[i].reset(LoadScaledPicture(IDB_CORNER_HIGHLIGHT_0 + 4 * i, Dpi()));
  }
  hand_.reset(static_cast<HCURSOR>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDC_HAND_POINTER), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE)));
}

void LauncherWindow::MakeLabelFonts() {
  brandNameFont_ = MakeFont(BoldFont(), 13, Dpi());
  brandTaglineFont_ = MakeFont(Font(), 10, Dpi());
  versionMarkFont_ = MakeFont(BoldFont(), 46, Dpi());
}

void LauncherWindow::AddTooltips() {
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  // The launcher works without tips; Run and Enabled test the handle before they use it.
  if (!tooltip_) return;
  for (int i = 0; i < kCornerCount; ++i) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // The tooltip watches the launcher's mouse messages by itself, so none have to be relayed to
    // it.
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = Handle();
    // Comes back as idFrom in OnNotify, where it selects the corner's text.
    tool.uId = static_cast<UINT_PTR>(i);
    tool.rect = ScaleRect(layout::CornerRect(i));
    tool.lpszText = LPSTR_TEXTCALLBACKW;  // TipText: none while a modal window is open
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void LauncherWindow::OnDpiChanged() {
  LoadPictures();
  MakeLabelFonts();
  for (int i = 0; i < kCornerCount; ++i) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = Handle();
    tool.uId = static_cast<UINT_PTR>(i);
    // The tooltip stores pixels, so its areas must be scaled anew; the window and uId tell it
    // which corner is meant.
    tool.rect = ScaleRect(layout::CornerRect(i));
    SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

std::wstring LauncherWindow::HeadlineText() const {
  switch (state_.CurrentHeadline()) {
    case Headline::StartWelcome: return texts::kStartWelcome;
    case Headline::RuntimeWelcome: return texts::kRuntimeWelcome;
    case Headline::Tool: return texts::kToolHeadlines[state_.HeadlineTool()];
  }
  // Reached only if the state gives a headline other than the three above.
  return {};
}

void LauncherWindow::DrawPicture(HDC dc, HBITMAP picture, const Rect96& rect) const {
  shell::DrawPicture(dc, picture, ScaleRect(rect));
}

void LauncherWindow::DrawLabel(HDC dc, const wchar_t* text, const Rect96& rect, HFONT font, UINT format) const {
  SelectGuard select(dc, font);
  RECT r = ScaleRect(rect);
  DrawTextW(dc, text, -1, &r, format | DT_NOPREFIX);
}

void LauncherWindow::Paint(HDC target) {
  RECT client;
  GetClientRect(Handle(), &client);
  // Everything is drawn off screen first, so nothing flickers while the
  // highlights change.
  MemoryDC buffer(CreateCompatibleDC(target));
  GdiBitmap canvas(CreateCompatibleBitmap(target, client.right, client.bottom));
  SelectGuard selectCanvas(buffer.get(), canvas.get());
  HDC dc = buffer.get();
  HBRUSH grey = CreateSolidBrush(kWindowGrey);
  FillRect(dc, &client, grey);
  DeleteObject(grey);
  DrawPicture(dc, background_.get(), {0, 0, layout::kClient.width, layout::kClient.height});
  for (int i = 0; i < kToolCount; ++i) {
    if (state_.ToolHighlighted(i)) DrawPicture(dc, toolHighlights_[i].get(), layout::ToolRect(i));
  }
  for (int i = 0; i < kCornerCount; ++i) {
    if (state_.CornerHighlighted(i)) DrawPicture(dc, cornerHighlights_[i].get(), layout::CornerRect(i));
  }
  // In high contrast the pictures stay (they are the buttons) and every text
  // stands on the theme's window colour in its text colour.
  const bool contrast = IsHighContrast();
  if (state_.FocusVisible() && GetFocus() == Handle()) {
    RECT ring = ScaleRect(ButtonRect(*state_.Focused()));
    InflateRect(&ring, Scale(3), Scale(3));
    if (contrast) {
      for (int i = 0; i < Scale(2); ++i, InflateRect(&ring, -1, -1))
        FrameRect(dc, &ring, GetSysColorBrush(COLOR_HIGHLIGHT));
    } else {
      DrawFocusRect(dc, &ring);
    }
  }
  SetBkMode(dc, TRANSPARENT);
  const auto label = [&](const wchar_t* text, const Rect96& rect, HFONT font, UINT format, COLORREF colour) {
    if (contrast) {
      RECT plate = ScaleRect(rect);
      FillRect(dc, &plate, GetSysColorBrush(COLOR_WINDOW));
    }
    SetTextColor(dc, contrast ? GetSysColor(COLOR_WINDOWTEXT) : colour);
    DrawLabel(dc, text, rect, font, format);
  };
  const UINT centred = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
  label(texts::kBrandName, layout::kBrandName, brandNameFont_.get(), centred, kBrandNameText);
  label(texts::kBrandTagline, layout::kBrandTagline, brandTaglineFont_.get(), centred, kBrandTaglineText);
  label(texts::kVersionMark, layout::kVersionMark, versionMarkFont_.get(), centred, kVersionMarkText);
  const std::wstring headline = HeadlineText();
  label(headline.c_str(), layout::kHeadline, Font(FontRole::Larger), DT_SINGLELINE | DT_VCENTER, kLabelText);
  if (state_.InstructionsVisible()) {
    for (int i = 0; i < 3; ++i) {
      label(texts::kInstructions[i], layout::InstructionRect(i), BoldFont(), DT_SINGLELINE | DT_VCENTER, kLabelText);
    }
  }
  for (int i = 0; i < kToolCount; ++i) {
    if (state_.DescriptionVisible(i)) {
      label(texts::kToolDescriptions[i], state_.DescriptionRect(i), Font(), DT_WORDBREAK | DT_EDITCONTROL, kLabelText);
    }
  }
  BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
}

// No erasing is asked for, because Paint covers the whole client area anyway.
void LauncherWindow::Refresh() { InvalidateRect(Handle(), nullptr, FALSE); }

Rect96 LauncherWindow::ButtonRect(Button button) {
  return button.kind == Button::Kind::Tool ? layout::ToolRect(button.index) : layout::CornerRect(button.index);
}

Hit LauncherWindow::HitAt(POINT client) const {
  // From pixels to layout units: at 144 DPI, with a base of 96, x = 150 becomes 100.
  return state_.HitTest(MulDiv(client.x, kBaseDpi, static_cast<int>(Dpi())),
                        MulDiv(client.y, kBaseDpi, static_cast<int>(Dpi())));
}

void LauncherWindow::MouseMoved(POINT client) {
  // Windows drops the request once it has reported the mouse leaving, so MouseLeft clears the flag
  // and the next move asks again. A failed request leaves it false and is retried on the next
  // move.
  if (!trackingLeave_) {
    // Without this the last button stays lit when the mouse leaves the window
    // straight from it.
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
    trackingLeave_ = TrackMouseEvent(&track) != FALSE;
  }
  Hit hit = HitAt(client);
  // While a button is held, the button pressed keeps the mouse, as a control
  // does while it has the capture.
  if (auto pending = state_.Pending()) {
    hit = {pending->target == Press::Target::Tool ? Hit::Kind::Tool : Hit::Kind::Corner, pending->index};
  }
  // Mouse moves within one button would repaint the window for nothing. Code that changes the
  // highlight by other means resets lastHit_, so that the next move counts as new even over the
  // same button.
  if (lastHit_ && lastHit_->kind == hit.kind && lastHit_->index == hit.index) return;
  lastHit_ = hit;
  switch (hit.kind) {
    case Hit::Kind::Tool: state_.HoverTool(hit.index); break;
    case Hit::Kind::Corner: state_.HoverCorner(hit.index); break;
    case Hit::Kind::Background: state_.HoverBackground(); break;
    case Hit::Kind::Label: return;  // labels take the mouse without a reaction
  }
  Refresh();
}

void LauncherWindow::MouseLeft() {
  // Cleared before the test for a held button, since the tracking request is used up in either
  // case.
  trackingLeave_ = false;
  if (state_.Pending()) return;  // the pressed button keeps the mouse until the release
  lastHit_.reset();
  state_.HoverBackground();
  Refresh();
}

void LauncherWindow::MousePressed(POINT client) {
  const Hit hit = HitAt(client);
  if (hit.kind == Hit::Kind::Tool) {
    state_.Focus({Button::Kind::Tool, hit.index});
    state_.PressTool(hit.index);
  } else if (hit.kind == Hit::Kind::Corner) {
    state_.Focus({Button::Kind::Corner, hit.index});
    state_.PressCorner(hit.index);
  } else {
    return;
  }
  AnnounceFocus();
  lastHit_.reset();
  SetCapture(Handle());
  Refresh();
}

void LauncherWindow::MouseReleased() {
  // Must come before ReleaseCapture, which calls back into OnCaptureLost at once; that would take
  // the press and nothing would run. The position is not looked at, so a press runs wherever the
  // button is let go. A release without a press, as after a click on the background, gives
  // nothing.
  const std::optional<Press> press = state_.Release();
  if (GetCapture() == Handle()) ReleaseCapture();
  // Runs last, with the capture already given up, because it may open a modal window that needs
  // the mouse.
  if (press) Run(*press);
}

bool LauncherWindow::KeyPressed(UINT key) {
  switch (key) {
    case VK_TAB: state_.FocusNext(GetKeyState(VK_SHIFT) < 0); break;
    case VK_LEFT:
    case VK_UP: state_.FocusAlongRow(true); break;
    case VK_RIGHT:
    case VK_DOWN: state_.FocusAlongRow(false); break;
    case VK_RETURN:
    case VK_SPACE:
      if (const std::optional<Press> press = state_.ActivateFocused()) Run(*press);
      return true;
    default: return false;
  }
  lastHit_.reset();
  Refresh();
  AnnounceFocus();
  return true;
}

void LauncherWindow::Run(Press press) {
  // A tooltip left up would float over the window that opens now.
  if (tooltip_) SendMessageW(tooltip_, TTM_POP, 0, 0);
  if (press.target == Press::Target::Tool) {
    OpenTool(press.index);
  } else {
    UseCorner(press.index);
  }
}

const wchar_t* LauncherWindow::TipText(UINT_PTR corner) const {
  // A tip whose show timer runs out while a modal window is up would
  // otherwise float over that window; an empty tip is not shown.
  if (!IsWindowEnabled(Handle()) || corner >= kCornerCount) return L"";
  return texts::kCornerTips[corner];
}

void LauncherWindow::Enabled(bool enabled) {
  // A modal window disables the launcher: nothing of it may stay lit or up meanwhile.
  if (tooltip_) {
    SendMessageW(tooltip_, TTM_POP, 0, 0);
    // Popping hides only the tip on screen; deactivating also keeps new ones from appearing until
    // the launcher is enabled again.
    SendMessageW(tooltip_, TTM_ACTIVATE, enabled, 0);
  }
  // A held button keeps its highlight, as in MouseLeft. Nothing is lit on enabling: with lastHit_
  // empty, the next mouse move does that.
  if (!enabled && !state_.Pending()) {
    lastHit_.reset();
    state_.HoverBackground();
    Refresh();
  }
}

void LauncherWindow::OpenTool(int index) {
  auto show = [this](ToolWindow* window) {
    // A tool left null in LauncherTools makes its button do nothing.
    if (window) window->Show(Handle());
  };
  switch (static_cast<Tool>(index)) {
    case Tool::DesktopIcons: show(windows_.desktopIcons); break;
    case Tool::FolderIcons: show(windows_.folderIcons); break;
    case Tool::IconCreator: show(windows_.iconCreator); break;
    // The one tool here that is a separate program, not a window of this process.
    case Tool::FolderLocker: StartFolderLocker(); break;
    case Tool::IconLibrary: show(windows_.iconLibrary); break;
  }
}

void LauncherWindow::StartFolderLocker() {
  const std::filesystem::path folder = ProgramFolder();
  const std::filesystem::path program = AddBackslash(folder.wstring()) + L"Cloister.exe";
  // The program's folder is also the working folder of the new process.
  const ShellResult result = Shell().StartProcess(program, L"", folder);
  if (result.Ok()) return;
  // A missing program is named by its path alone; for other failures the system's reason follows
  // on the next line.
  std::wstring text = IsMissingFile(result.code) ? texts::kLockerMissing + program.wstring()
                                                 : texts::kLockerFailed + program.wstring() + L"\n" + result.text;
  ShowMessage(Handle(), std::move(text), kAppTitle, PromptIcon::Error);
}

void LauncherWindow::OpenWebSite() {
  const std::optional<std::wstring> site = ReadWebAddress(kWebSiteKey);
  if (!site) {
    // A missing setting is reported as information, while a failure to open the address below is
    // an error.
    ShowMessage(Handle(), texts::kNoWebSite, kAppTitle, PromptIcon::Information);
    return;
  }
  const ShellResult result = Shell().Open(Handle(), *site, L"", ProgramFolder());
  if (!result.Ok()) ShowMessage(Handle(), texts::kWebSiteFailed + result.text, kAppTitle, PromptIcon::Error);
}

void LauncherWindow::UseCorner(int index) {
  switch (static_cast<Corner>(index)) {
    case Corner::Exit: Close(); break;
    case Corner::IconResource:
      if (windows_.iconResource) windows_.iconResource->Show(Handle());
      break;
    case Corner::About:
      // Load may give no box, and then the click has no effect. The slot keeps what it loaded
      // until UnloadWindows.
      if (AboutBox* box = aboutBox_.Load(Handle())) box->ShowModal();
      break;
    case Corner::WebSite: OpenWebSite(); break;
  }
}

void LauncherWindow::FollowWithAbout() {
  HWND about = windows_.about ? windows_.about->Handle() : nullptr;
  // Called on size changes too, some of which come before the launcher is first shown; its
  // position is of no use until then.
  if (!about || !shown_) return;
  RECT launcher, aboutFrame, aboutClient;
  GetWindowRect(Handle(), &launcher);
  GetWindowRect(about, &aboutFrame);
  GetClientRect(about, &aboutClient);
  const ScreenPoint place =
      aboutFollower_.Follow({launcher.left, launcher.top}, {aboutFrame.left, aboutFrame.top}, aboutClient.right, Dpi());
  MoveInsideWorkArea(about, {place.x, place.y});
  // Owned, it belongs above the launcher; Wine leaves it below when it was
  // shown before the launcher, hiding its Close button.
  SetWindowPos(about, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void LauncherWindow::UnloadWindows() {
  // The order in which the launcher closes what it opened; the icon creator,
  // owned by the launcher as well, goes last so that nothing outlives it.
  for (ToolWindow* window : {windows_.about, windows_.folderIcons, windows_.driveIcons, windows_.iconLibrary,
                                 windows_.desktopIcons, windows_.iconResource, windows_.iconCreator}) {
    // Windows destroys owned windows together with their owner, so OnClose runs this while the
    // launcher still exists and each can close in its turn.
    if (window) window->Unload();
  }
  aboutBox_.Unload();
}

bool LauncherWindow::OnPrintClient(HDC dc) {
  Paint(dc);
  return true;
}

bool LauncherWindow::OnMouseMove(const MouseEvent& mouse) {
  MouseMoved(mouse.at);
  return true;
}

bool LauncherWindow::OnMouseDown(const MouseEvent& mouse) {
  MousePressed(mouse.at);
  return true;
}

bool LauncherWindow::OnDoubleClick(const MouseEvent& mouse) {
  // In a window class that takes double clicks, Windows sends this message in place of the second
  // press, so two quick clicks would otherwise count as one.
  MousePressed(mouse.at);
  return true;
}

bool LauncherWindow::OnMouseUp(const MouseEvent&) {
  MouseReleased();
  return true;
}

// The press is lost, not completed.
void LauncherWindow::OnCaptureLost() { state_.Release(); }

bool LauncherWindow::OnSetCursor(int hitTest) {
  // Borders and caption keep their usual cursors, as does the client area outside the buttons;
  // false leaves the choice to others.
  if (hitTest != HTCLIENT || !hand_) return false;
  POINT cursor;
  GetCursorPos(&cursor);
  ScreenToClient(Handle(), &cursor);
  const Hit::Kind kind = HitAt(cursor).kind;
  if (kind != Hit::Kind::Tool && kind != Hit::Kind::Corner) return false;
  SetCursor(hand_.get());
  return true;
}

std::optional<LRESULT> LauncherWindow::OnNotify(int, NMHDR& header) {
  if (header.code != TTN_GETDISPINFOW) return std::nullopt;
  auto& info = reinterpret_cast<NMTTDISPINFOW&>(header);
  // The tooltip gets the pointer, not a copy, so TipText may return only texts that outlive this
  // call, as its constants do. The cast is needed because the field is not const.
  info.lpszText = const_cast<wchar_t*>(TipText(info.hdr.idFrom));
  return 0;
}

void LauncherWindow::OnShowWindow(bool shown) {
  if (!shown || shown_) return;
  // Set before the call, since FollowWithAbout returns early while it is false. Later shows are
  // ignored.
  shown_ = true;
  FollowWithAbout();
}

void LauncherWindow::OnSize(UINT kind, int, int) {
  // Windows parks a minimized window far off the screen, and the about window must not be placed
  // by that position; restoring brings another size message.
  if (kind != SIZE_MINIMIZED) FollowWithAbout();
}

bool LauncherWindow::OnClose() {
  // Has to precede DestroyWindow, whose OnDestroy posts the quit message.
  UnloadWindows();
  DestroyWindow(Handle());
  return true;
}

}  // namespace quenby::shell
