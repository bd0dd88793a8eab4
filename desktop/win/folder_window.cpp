#include "desktop/win/folder_window.h"

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>

#include "desktop/core/folder_and_drive_rules.h"
#include "desktop/core/icon_location.h"
#include "desktop/win/desktop_item_icons.h"
#include "desktop/win/folder_icon.h"
#include "library/win/icon_library_window.h"
#include "platform/win/controls.h"
#include "platform/win/program_folder.h"
#include "platform/win/prompts.h"
#include "platform/win/shell_actions.h"
#include "shell/win/app_title.h"
#include "shell/win/resource_ids.h"
#include "shell/win/shell_icon.h"

namespace quenby::desktop {
namespace {

constexpr Size96 kCreationSize{479, 423};
constexpr Size96 kLargestSize{514, 453};
constexpr int kMargin = 16;
constexpr int kGap = 10;
constexpr int kFolderBoxLeft = 76;
constexpr int kBrowseWidth = 120;
constexpr int kButtonHeight = 30;
constexpr Rect96 kPreview{80, 244, 33, 33};
// The white well drawn around the previews.
constexpr int kWellMargin = 5;

constexpr UINT_PTR kDrawTimer = 1;  // Timer1
constexpr UINT kDrawDelay = 10;

enum ControlId : int {
  kFirstButtonId = 1100,  // Button(0) to Button(2); Button(3) is IDCANCEL
  kFolderBoxId = 1110,
  kTipBoxId,
  kBrowseId,
  kPreviewId,
  kPickedPreviewId,
  kLabelId,
};

constexpr std::array<const wchar_t*, 4> kButtonTexts = {L"更改图标(&I)", L"默认图标(&D)", L"应用(&A)", L"关闭(&C)"};

int ButtonId(int index) { return index == FormFolder::kClose ? IDCANCEL : kFirstButtonId + index; }

}  // namespace

WindowOptions FormFolder::Options() const {
  return {.caption = L"更改文件夹图标",
          .clientSize = kCreationSize,
          .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN,
          .placement = Placement::SystemDefault,
          .iconResource = IDI_TESSERA,
          .minClientSize = kCreationSize,
          .maxClientSize = kLargestSize};
}

void FormFolder::OnCreate() {
  const DWORD label = SS_LEFT | SS_NOPREFIX;
  Label5_ = AddControl(WC_STATICW, L"请单击Import按钮，然后从弹出的对话框中选择一个您需要更改图标的文件夹：", label, {},
                       kLabelId);
  Label2_[0] = AddControl(WC_STATICW, L"文件夹：", label, {}, kLabelId);
  IconPath_ =
      AddControl(WC_EDITW, ProgramFolder().wstring(), WS_TABSTOP | ES_AUTOHSCROLL, {}, kFolderBoxId, WS_EX_CLIENTEDGE);
  Image1_ = AddControl(WC_BUTTONW, L"选择文件夹(&S)", WS_TABSTOP | BS_PUSHBUTTON, {}, kBrowseId);
  Label2_[1] = AddControl(WC_STATICW, L"Tag信息:", label, {}, kLabelId);
  IconTip_ = AddControl(WC_EDITW, L"请在这里输入您想要显示的信息。这个信息将在您的鼠标停留在文件夹上时被显示。",
                        WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, {}, kTipBoxId,
                        WS_EX_CLIENTEDGE);
  Label1_ = AddControl(WC_STATICW, L"预览:", label, {}, kLabelId);
  icon_View_ = AddControl(WC_STATICW, L"", SS_BITMAP, kPreview, kPreviewId);
  icon_View_Ex_ = AddControl(WC_STATICW, L"", SS_BITMAP, kPreview, kPickedPreviewId);
  Label3_ = AddControl(WC_STATICW,
                       L"如果您要更改文件夹图标，请选择\"更改图标\"按钮,然后点击\"应用\"按钮；"
                       L"如果您要恢复文件夹图标为Windows默认图标，请选择\"默认图标\"按钮.",
                       label, {}, kLabelId);
  for (int i = 0; i < 4; ++i) {
    Button_[static_cast<std::size_t>(i)] =
        AddControl(WC_BUTTONW, kButtonTexts[static_cast<std::size_t>(i)], WS_TABSTOP | BS_PUSHBUTTON, {}, ButtonId(i));
  }
  EnableWindow(Button_[kApply], FALSE);
  OnClick(kBrowseId, [this] { Browse(); });
  OnClick(ButtonId(kChangeIcon), [this] { ChangeIcon(); });
  OnClick(ButtonId(kDefaultIcon), [this] { RestoreIcon(); });
  OnClick(ButtonId(kApply), [this] { ApplyIcon(); });
  OnClick(IDCANCEL, [this] { Close(); });
  SendMessageW(IconPath_, EM_LIMITTEXT, MAX_PATH, 0);
  BringToFront(icon_View_);
  ShowFolderIcon();
}

// The folder row and the tip grow with the window; the texts below the tip
// and the buttons keep to the bottom.
void FormFolder::OnLayout() {
  const Size96 client = ClientSize96();
  const int width = client.width - 2 * kMargin;
  const int grownBy = client.height - kCreationSize.height;
  MoveControl(Label5_, {kMargin, 14, width, 34});
  MoveControl(Label2_[0], {kMargin, 61, kFolderBoxLeft - kMargin, 18});
  const int browseLeft = client.width - kMargin - kBrowseWidth;
  MoveControl(IconPath_, {kFolderBoxLeft, 57, browseLeft - kGap - kFolderBoxLeft, 24});
  MoveControl(Image1_, {browseLeft, 56, kBrowseWidth, 26});
  MoveControl(Label2_[1], {kMargin, 96, width, 18});
  MoveControl(IconTip_, {kMargin, 116, width, 104 + grownBy});
  // The label ends before the well drawn around the previews.
  MoveControl(Label1_, {kMargin, 252 + grownBy, kPreview.x - kWellMargin - kMargin - 2, 18});
  const Rect96 preview{kPreview.x, kPreview.y + grownBy, kPreview.width, kPreview.height};
  MoveControl(icon_View_, preview);
  MoveControl(icon_View_Ex_, preview);
  MoveControl(Label3_, {kMargin, 298 + grownBy, width, 40});
  const int buttonWidth = (width - 3 * kGap) / 4;
  for (int i = 0; i < 4; ++i) {
    MoveControl(
        Button_[static_cast<std::size_t>(i)],
        {kMargin + i * (buttonWidth + kGap), client.height - kMargin - kButtonHeight, buttonWidth, kButtonHeight});
  }
  // The pictures are drawn at the window's size: draw them again after a change.
  SetTimer(Handle(), kDrawTimer, kDrawDelay, nullptr);
  InvalidateRect(Handle(), nullptr, TRUE);
}

// The folder's icon comes at the size of the new DPI (the picked one is drawn on the timer).
void FormFolder::OnDpiChanged() { ShowFolderIcon(); }

void FormFolder::OnPaint(HDC dc, const RECT&) {
  RECT well{};
  GetWindowRect(icon_View_, &well);
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&well), 2);
  // A fixed well: DrawShellIcon sizes the picture to the icon.
  well.right = well.left + Scale(kPreview.width);
  well.bottom = well.top + Scale(kPreview.height);
  InflateRect(&well, Scale(kWellMargin), Scale(kWellMargin));
  FillRect(dc, &well, white_.get());
  DrawEdge(dc, &well, EDGE_SUNKEN, BF_RECT);
}

bool FormFolder::OnCommand(int id, int code, HWND) {
  if (id == kFolderBoxId && code == EN_KILLFOCUS) {
    ShowFolderIcon();
    return true;
  }
  return false;
}

bool FormFolder::OnTimer(UINT_PTR id) {
  if (id != kDrawTimer) return false;
  KillTimer(Handle(), kDrawTimer);
  if (!iconFile_Path_.empty()) {
    DrawIconFromFile(iconFile_Path_, ParseIconIndex(iconFile_no_).value_or(0), icon_View_Ex_);
  }
  return true;
}

LRESULT FormFolder::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORSTATIC: {
      const auto control = reinterpret_cast<HWND>(lParam);
      if (control != icon_View_ && control != icon_View_Ex_) break;
      SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
      return reinterpret_cast<LRESULT>(white_.get());
    }
    case WM_LBUTTONDOWN:
      // The window body moves the window, as its caption does.
      ReleaseCapture();
      SendMessageW(Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) ShowFolderIcon();
      break;
    default: break;
  }
  return Window::OnMessage(message, wParam, lParam);
}

void FormFolder::TakeIcon(const library::PickedIcon& icon) {
  iconFile_Path_ = icon.file.wstring();
  iconFile_no_ = icon.indexText;
}

void FormFolder::AfterIconTaken() {
  BringToFront(icon_View_Ex_);
  SetTimer(Handle(), kDrawTimer, kDrawDelay, nullptr);
}

void FormFolder::Browse() {
  BringToFront(icon_View_);
  FolderRequest request;
  request.owner = Handle();
  request.title = L"C:\\";  // the instruction text above the tree
  request.flags = BIF_RETURNONLYFSDIRS;
  const FolderResult chosen = Prompts().BrowseForFolder(request);
  if (!chosen.confirmed || chosen.path.empty()) return;
  SetWindowTextW(IconPath_, chosen.path.c_str());
  ShowFolderIcon();
}

void FormFolder::ChangeIcon() {
  if (FolderText().empty()) return;
  // The library puts the normal pointer back once it has loaded.
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  EnableWindow(Button_[kApply], TRUE);
  library::frmIconEx library(this);
  if (library.Create(Handle())) library.ShowModal();
}

void FormFolder::RestoreIcon() {
  const std::wstring folder = FolderText();
  const FolderIconOutcome done = RestoreFolderIcon(folder);
  if (!done.ok && done.message == kSelectAValidFolder) {
    ShowMessage(Handle(), done.message, shell::kAppTitle, PromptIcon::Error);
    return;
  }
  EnableWindow(Button_[kApply], FALSE);
  BringToFront(icon_View_);
  ShowFolderIcon();
  ShowMessage(Handle(), done.message, shell::kAppTitle, done.ok ? PromptIcon::Information : PromptIcon::Error);
}

void FormFolder::ApplyIcon() {
  const std::wstring folder = FolderText();
  const FolderIconOutcome done = ApplyFolderIcon(folder, {iconFile_Path_, iconFile_no_, EditControl(IconTip_).Text()});
  ShowMessage(Handle(), done.message, shell::kAppTitle, done.ok ? PromptIcon::Information : PromptIcon::Error);
  // The user sees the folder with its new icon; a folder the shell cannot open is no error of ours.
  if (done.ok) Shell().Open(nullptr, folder, L"", {});
}

void FormFolder::ShowFolderIcon() {
  shell::DrawShellIcon(FolderText(), icon_View_, static_cast<std::int16_t>(Scale(32)));
}

// The two previews lie on one place; whichever is in front is seen.
void FormFolder::BringToFront(HWND preview) {
  ShowWindow(icon_View_, preview == icon_View_ ? SW_SHOW : SW_HIDE);
  ShowWindow(icon_View_Ex_, preview == icon_View_Ex_ ? SW_SHOW : SW_HIDE);
}

std::wstring FormFolder::FolderText() const { return EditControl(IconPath_).Text(); }

}  // namespace quenby::desktop
