#include "desktop/win/folder_window.h"

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>

#include "desktop/core/folder_and_drive_rules.h"
#include "desktop/core/icon_location.h"
#include "desktop/win/desktop_item_icons.h"
#include "desktop/win/folder_icon.h"
#include "icons/win/icon_source_check.h"
#include "platform/win/high_contrast.h"
#include "platform/win/controls.h"
#include "platform/win/edit_cue.h"
#include "platform/win/program_folder.h"
#include "platform/win/prompts.h"
#include "platform/win/shell_actions.h"
#include "platform/win/app_title.h"
#include "platform/win/resource_ids.h"
#include "platform/win/shell_icon.h"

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

constexpr UINT_PTR kDrawTimer = 1;
constexpr UINT kDrawDelay = 10;

enum ControlId : int {
  kFirstButtonId = 1100,  // the first three buttons; the fourth is IDCANCEL
  kFolderBoxId = 1110,
  kTipBoxId,
  kBrowseId,
  kPreviewId,
  kPickedPreviewId,
  kLabelId,
};

constexpr std::array<const wchar_t*, 4> kButtonTexts = {L"更改图标(&I)", L"默认图标(&D)", L"应用(&A)", L"关闭(&C)"};

int ButtonId(int index) { return index == FolderIconWindow::kClose ? IDCANCEL : kFirstButtonId + index; }

}  // namespace

WindowOptions FolderIconWindow::Options() const {
  return {.caption = L"更改文件夹图标",
          .clientSize = kCreationSize,
          .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN,
          // Over the launcher that opens it, where the user is looking.
          .placement = Placement::CentreOwner,
          .iconResource = IDI_TESSERA,
          .minClientSize = kCreationSize,
          .maxClientSize = kLargestSize,
          // The window body moves the window, as its caption does.
          .body = BodyMouse::DragsWindow};
}

void FolderIconWindow::OnCreate() {
  const DWORD label = SS_LEFT | SS_NOPREFIX;
  instructions_ = AddControl(WC_STATICW, L"请单击Import按钮，然后从弹出的对话框中选择一个您需要更改图标的文件夹：",
                             label, {}, kLabelId);
  fieldLabels_[0] = AddControl(WC_STATICW, L"文件夹：", label, {}, kLabelId);
  folderBox_ =
      AddControl(WC_EDITW, ProgramFolder().wstring(), WS_TABSTOP | ES_AUTOHSCROLL, {}, kFolderBoxId, WS_EX_CLIENTEDGE);
  browseButton_ = AddControl(WC_BUTTONW, L"选择文件夹(&S)", WS_TABSTOP | BS_PUSHBUTTON, {}, kBrowseId);
  fieldLabels_[1] = AddControl(WC_STATICW, L"Tag信息:", label, {}, kLabelId);
  tipBox_ = AddControl(WC_EDITW, L"", WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, {},
                       kTipBoxId, WS_EX_CLIENTEDGE);
  // A prompt, never the tip: an untouched box gives the folder no tip.
  ShowCueWhileEmpty(tipBox_, L"请在这里输入您想要显示的信息。这个信息将在您的鼠标停留在文件夹上时被显示。");
  previewLabel_ = AddControl(WC_STATICW, L"预览:", label, {}, kLabelId);
  folderIcon_ = AddControl(WC_STATICW, L"", SS_BITMAP, kPreview, kPreviewId);
  pickedIcon_ = AddControl(WC_STATICW, L"", SS_BITMAP, kPreview, kPickedPreviewId);
  note_ = AddControl(WC_STATICW,
                     L"如果您要更改文件夹图标，请选择\"更改图标\"按钮,然后点击\"应用\"按钮；"
                     L"如果您要恢复文件夹图标为Windows默认图标，请选择\"默认图标\"按钮.",
                     label, {}, kLabelId);
  for (int i = 0; i < 4; ++i) {
    buttons_[static_cast<std::size_t>(i)] =
        AddControl(WC_BUTTONW, kButtonTexts[static_cast<std::size_t>(i)], WS_TABSTOP | BS_PUSHBUTTON, {}, ButtonId(i));
  }
  for (HWND preview : {folderIcon_, pickedIcon_}) SetControlColours(preview, GetSysColor(COLOR_WINDOWTEXT), kWell);
  EnableWindow(buttons_[kApply], FALSE);
  OnClick(kBrowseId, [this] { Browse(); });
  OnClick(ButtonId(kChangeIcon), [this] { ChangeIcon(); });
  OnClick(ButtonId(kDefaultIcon), [this] { RestoreIcon(); });
  OnClick(ButtonId(kApply), [this] { ApplyIcon(); });
  OnClick(IDCANCEL, [this] { Close(); });
  // Any length: a path too long is refused with a message, never cut.
  SendMessageW(folderBox_, EM_LIMITTEXT, 0, 0);
  BringToFront(folderIcon_);
  ShowFolderIcon();
}

// The folder row and the tip grow with the window; the texts below the tip
// and the buttons keep to the bottom.
void FolderIconWindow::OnLayout() {
  const Size96 client = ClientSize96();
  const int width = client.width - 2 * kMargin;
  const int grownBy = client.height - kCreationSize.height;
  MoveControl(instructions_, {kMargin, 14, width, 34});
  MoveControl(fieldLabels_[0], {kMargin, 61, kFolderBoxLeft - kMargin, 18});
  const int browseLeft = client.width - kMargin - kBrowseWidth;
  MoveControl(folderBox_, {kFolderBoxLeft, 57, browseLeft - kGap - kFolderBoxLeft, 24});
  MoveControl(browseButton_, {browseLeft, 56, kBrowseWidth, 26});
  MoveControl(fieldLabels_[1], {kMargin, 96, width, 18});
  MoveControl(tipBox_, {kMargin, 116, width, 104 + grownBy});
  // The label ends before the well drawn around the previews.
  MoveControl(previewLabel_, {kMargin, 252 + grownBy, kPreview.x - kWellMargin - kMargin - 2, 18});
  const Rect96 preview{kPreview.x, kPreview.y + grownBy, kPreview.width, kPreview.height};
  MoveControl(folderIcon_, preview);
  MoveControl(pickedIcon_, preview);
  MoveControl(note_, {kMargin, 298 + grownBy, width, 40});
  const int buttonWidth = (width - 3 * kGap) / 4;
  for (int i = 0; i < 4; ++i) {
    MoveControl(
        buttons_[static_cast<std::size_t>(i)],
        {kMargin + i * (buttonWidth + kGap), client.height - kMargin - kButtonHeight, buttonWidth, kButtonHeight});
  }
  // The pictures are drawn at the window's size: draw them again after a change.
  SetTimer(Handle(), kDrawTimer, kDrawDelay, nullptr);
  InvalidateRect(Handle(), nullptr, TRUE);
}

// The folder's icon comes at the size of the new DPI (the picked one is drawn on the timer).
void FolderIconWindow::OnDpiChanged() { ShowFolderIcon(); }

void FolderIconWindow::OnPaint(HDC dc, const RECT&) {
  RECT well{};
  GetWindowRect(folderIcon_, &well);
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&well), 2);
  // A fixed well: DrawShellIcon sizes the picture to the icon.
  well.right = well.left + Scale(kPreview.width);
  well.bottom = well.top + Scale(kPreview.height);
  InflateRect(&well, Scale(kWellMargin), Scale(kWellMargin));
  FillRect(dc, &well, IsHighContrast() ? GetSysColorBrush(COLOR_WINDOW) : white_.get());
  DrawEdge(dc, &well, EDGE_SUNKEN, BF_RECT);
}

bool FolderIconWindow::OnCommand(int id, int code, HWND) {
  if (id == kFolderBoxId && code == EN_KILLFOCUS) {
    ShowFolderIcon();
    return true;
  }
  return false;
}

bool FolderIconWindow::OnTimer(UINT_PTR id) {
  if (id != kDrawTimer) return false;
  KillTimer(Handle(), kDrawTimer);
  if (!pickedFile_.empty()) {
    DrawIconFromFile(pickedFile_, ParseIconIndex(pickedIndexText_).value_or(0), pickedIcon_);
  }
  return true;
}

void FolderIconWindow::OnActivate(bool active) {
  if (!active) ShowFolderIcon();
}

void FolderIconWindow::TakeIcon(const PickedIcon& icon) {
  pickedFile_ = icon.file.wstring();
  pickedIndexText_ = icon.indexText;
}

void FolderIconWindow::AfterIconTaken() {
  BringToFront(pickedIcon_);
  SetTimer(Handle(), kDrawTimer, kDrawDelay, nullptr);
}

void FolderIconWindow::Browse() {
  BringToFront(folderIcon_);
  FolderRequest request;
  request.owner = Handle();
  request.title = L"C:\\";  // the instruction text above the tree
  request.flags = BIF_RETURNONLYFSDIRS;
  const FolderResult chosen = Prompts().BrowseForFolder(request);
  if (!chosen.confirmed || chosen.path.empty()) return;
  SetWindowTextW(folderBox_, chosen.path.c_str());
  ShowFolderIcon();
}

void FolderIconWindow::ChangeIcon() {
  if (FolderText().empty()) return;
  // The library puts the normal pointer back once it has loaded.
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  EnableWindow(buttons_[kApply], TRUE);
  picker_.ShowModal(Handle(), *this);
}

void FolderIconWindow::RestoreIcon() {
  const std::wstring folder = FolderText();
  const FolderIconOutcome done = RestoreFolderIcon(folder);
  if (done.refused) {
    ShowRefusal(folder, done.message);
    return;
  }
  EnableWindow(buttons_[kApply], FALSE);
  BringToFront(folderIcon_);
  ShowFolderIcon();
  ShowMessage(Handle(), done.message, kAppTitle, done.ok ? PromptIcon::Information : PromptIcon::Error);
}

void FolderIconWindow::ApplyIcon() {
  const std::wstring folder = FolderText();
  const FolderIconOutcome done = ApplyFolderIcon(folder, {pickedFile_, pickedIndexText_, EditControl(tipBox_).Text()});
  if (done.refused) {
    ShowRefusal(folder, done.message);
    return;
  }
  ShowMessage(Handle(), done.message, kAppTitle, done.ok ? PromptIcon::Information : PromptIcon::Error);
  // The user sees the folder with its new icon; a folder the shell cannot open is no error of ours.
  if (done.ok) Shell().Open(nullptr, folder, L"", {});
}

void FolderIconWindow::ShowFolderIcon() {
  // For a program's path the shell draws the program's own icon, reading it
  // unchecked: a damaged one is not drawn.
  const std::wstring path = FolderText();
  const DWORD attributes = GetFileAttributesW(path.c_str());
  const bool file = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  if (file && !icons::SystemMayExtractIcon(path, 0)) return;
  DrawShellIcon(path, folderIcon_, static_cast<std::int16_t>(Scale(32)));
}

// The two previews lie on one place; whichever is in front is seen.
void FolderIconWindow::BringToFront(HWND preview) {
  ShowWindow(folderIcon_, preview == folderIcon_ ? SW_SHOW : SW_HIDE);
  ShowWindow(pickedIcon_, preview == pickedIcon_ ? SW_SHOW : SW_HIDE);
}

void FolderIconWindow::ShowRefusal(const std::wstring& folder, const std::wstring& message) {
  const std::optional<wchar_t> drive = DriveRootNamed(folder);
  // Only a refusal of the folder itself: without a picked icon there is nothing to offer yet.
  if (!drives_ || !drive || message == kSelectAnIcon) {
    ShowMessage(Handle(), message, kAppTitle, PromptIcon::Error);
    return;
  }
  const std::wstring offer = message +
                             L"\n\nA drive gets its own icon in the \"Hard drive icon\" window. Open it for drive " +
                             std::wstring(1, *drive) + L":?";
  if (ShowMessage(Handle(), offer, kAppTitle, PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes) {
    drives_->OpenDriveIcons(Handle(), *drive);
  }
}

std::wstring FolderIconWindow::FolderText() const { return EditControl(folderBox_).Text(); }

}  // namespace quenby::desktop
