#include "desktop/win/drive_window.h"

#include <commctrl.h>

#include <array>
#include <cwctype>

#include "desktop/core/folder_and_drive_rules.h"
#include "desktop/win/drive_icon.h"
#include "icons/win/icon_source_check.h"
#include "platform/win/high_contrast.h"
#include "platform/win/flat_picture_button.h"
#include "platform/win/picture_drawing.h"
#include "platform/win/controls.h"
#include "platform/win/program_folder.h"
#include "platform/win/prompts.h"
#include "platform/win/system_message.h"
#include "platform/win/app_title.h"
#include "platform/win/resource_ids.h"

namespace quenby::desktop {
namespace {

// The smallest size too. The rows sit at fixed distances from the top while the buttons hang from
// the bottom: at 355 high the buttons start at 355 - 16 - 40 = 299, clear of the notice, which
// ends at 242 + 18 = 260.
constexpr Size96 kCreationSize{441, 355};
constexpr Size96 kLargestSize{449, 389};
constexpr int kMargin = 16;
constexpr int kBandHeight = 48;
constexpr int kPreviewSize = 48;
constexpr int kWellMargin = 6;
constexpr int kButtonWidth = 112;
constexpr int kButtonHeight = 40;
// Shared by the title, the labels and the notice, so GetDlgItem cannot tell them apart; they are
// reached through their members.
constexpr int kLabelId = 1290;
constexpr wchar_t kIconFilter[] = L"Icon files|*.ico";

// As the drive list shows a drive: "c: [System]", or the letter alone when
// the drive has no label or is not one whose label is quick to read.
std::wstring DriveListText(wchar_t letter) {
  const std::wstring root = DriveRoot(letter);
  std::wstring text = {static_cast<wchar_t>(std::towlower(letter)), L':'};
  const UINT kind = GetDriveTypeW(root.c_str());
  // Removable, optical and network drives stop here, before a label query that could wait for a
  // medium or a server.
  if (kind != DRIVE_FIXED && kind != DRIVE_RAMDISK) return text;
  std::array<wchar_t, MAX_PATH + 1> label{};
  // No "insert a disk" box for a drive without a medium.
  const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  const bool read = GetVolumeInformationW(root.c_str(), label.data(), static_cast<DWORD>(label.size()), nullptr,
                                          nullptr, nullptr, nullptr, 0) != FALSE;
  // The error mode belongs to the whole process, so it is put back before the result is looked at
  // and on both ways out.
  SetErrorMode(previousMode);
  if (read && label[0]) text += L" [" + std::wstring(label.data()) + L"]";
  return text;
}

// An icon at the preview's size, or else a bitmap; nothing when the file is neither.
struct LoadedPicture {
  Icon icon;
  GdiBitmap bitmap;
  // False when neither load worked; DrawPreview then keeps the picture it has.
  explicit operator bool() const { return icon || bitmap; }
};

// Tries the file as an icon first and as a bitmap second. An icon is asked for at size by size
// pixels, while a bitmap comes at its own size (0, 0) and is stretched when drawn.
LoadedPicture LoadPicture(const std::wstring& file, int size) {
  LoadedPicture picture;
  // The system reads an icon file's images unchecked: only one that passes our checks is loaded as an icon.
  if (icons::SystemMayExtractIcon(file, 0)) {
    picture.icon.reset(static_cast<HICON>(LoadImageW(nullptr, file.c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE)));
  }
  // Reached with no icon both when the check refused the file and when the load failed. A file
  // that is no bitmap either leaves both handles empty.
  if (!picture.icon) {
    picture.bitmap.reset(static_cast<HBITMAP>(LoadImageW(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
  }
  return picture;
}

// A folder has valid attributes as well, so the directory bit has to be tested to tell it from a
// file.
bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void ShowError(HWND owner, const std::wstring& text) { ShowMessage(owner, text, kAppTitle, PromptIcon::Error); }

}  // namespace

WindowOptions DriveIconWindow::Options() const {
  return {.caption = L"Hard drive icon",
          .clientSize = kCreationSize,
          .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN,
          .placement = Placement::CentreOwner,
          // The shadow labels paint the system's button face behind their text.
          .background = GetSysColor(COLOR_BTNFACE),
          .iconResource = IDI_TESSERA,
          .minClientSize = kCreationSize,
          .maxClientSize = kLargestSize};
}

// The controls get empty rectangles here and their places in OnLayout. The drive list is filled
// last because FillDriveList needs the combo box to exist.
void DriveIconWindow::OnCreate() {
  title_ = AddControl(WC_STATICW, L"Custom Drive icon...", SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, {}, kLabelId);
  SetControlFont(title_, FontRole::Larger);
  driveLabel_.Create(*this, {}, kLabelId);
  driveLabel_.SetText(L"Select Driver:");
  driveList_ =
      ComboBoxControl(AddControl(WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, {}, kDriveListId));
  nameLabel_.Create(*this, {}, kLabelId);
  nameLabel_.SetText(L"Write the name of the icon (without \".ico\", can be a new name)");
  nameBox_ = AddControl(WC_EDITW, L"Local(C)", WS_TABSTOP | ES_AUTOHSCROLL, {}, kNameBoxId, WS_EX_CLIENTEDGE);
  pathLabel_.Create(*this, {}, kLabelId);
  pathLabel_.SetText(L"Write the location of the icon (with \".ico\"), or use Browse");
  pathBox_ = AddControl(WC_EDITW, L"", WS_TABSTOP | ES_AUTOHSCROLL, {}, kPathBoxId, WS_EX_CLIENTEDGE);
  preview_ = AddControl(WC_STATICW, L"", SS_BITMAP | SS_CENTERIMAGE, {}, kPreviewId);
  notice_ =
      AddControl(WC_STATICW, L"Notice: Changed complete， restart computer.", SS_LEFT | SS_NOPREFIX, {}, kLabelId);
  UseBoldFont(notice_);
  SetControlColours(title_, RGB(255, 255, 255), kBand);
  SetControlColours(preview_, GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW));
  SetControlColours(notice_, RGB(200, 0, 0));
  AddControl(WC_BUTTONW, L"Import", WS_TABSTOP | BS_OWNERDRAW, {}, kImportId);
  AddControl(WC_BUTTONW, L"Apply", WS_TABSTOP | BS_OWNERDRAW, {}, kApplyId);
  AddControl(WC_BUTTONW, L"Close", WS_TABSTOP | BS_OWNERDRAW, {}, kCloseId);
  OnClick(kImportId, [this] { Import(); });
  OnClick(kApplyId, [this] { Apply(); });
  OnClick(kCloseId, [this] { Close(); });
  FillDriveList();
}

// Lengths are in 96-DPI units. At the creation width of 441 the preview starts at 441 - 16 - 6 -
// 48 = 371 and its well at 365; the fields beside it are 371 - 6 - 32 = 333 wide and end at 349,
// one margin before the well.
void DriveIconWindow::OnLayout() {
  const Size96 client = ClientSize96();
  const int width = client.width - 2 * kMargin;
  const int previewLeft = client.width - kMargin - kWellMargin - kPreviewSize;
  const int fieldWidth = previewLeft - kWellMargin - 2 * kMargin;
  MoveControl(title_, {kMargin, 0, width, kBandHeight});
  MoveControl(driveLabel_.Handle(), {kMargin, 64, fieldWidth, 18});
  // For a drop-down list the 200 covers the opened list as well; the closed box takes its height
  // from the font.
  MoveControl(driveList_.Handle(), {kMargin, 84, fieldWidth, 200});
  MoveControl(preview_, {previewLeft, 70, kPreviewSize, kPreviewSize});
  MoveControl(nameLabel_.Handle(), {kMargin, 126, width, 18});
  MoveControl(nameBox_, {kMargin, 146, fieldWidth, 24});
  MoveControl(pathLabel_.Handle(), {kMargin, 184, width, 18});
  MoveControl(pathBox_, {kMargin, 204, width, 24});
  MoveControl(notice_, {kMargin, 242, width, 18});
  const int top = client.height - kMargin - kButtonHeight;
  MoveControl(GetDlgItem(Handle(), kImportId), {kMargin, top, kButtonWidth, kButtonHeight});
  MoveControl(GetDlgItem(Handle(), kApplyId), {kMargin + kButtonWidth + 10, top, kButtonWidth, kButtonHeight});
  MoveControl(GetDlgItem(Handle(), kCloseId),
              {client.width - kMargin - kButtonWidth, top, kButtonWidth, kButtonHeight});
  // The band and the well are painted on the window itself and move with its width, so the old
  // ones must be erased.
  InvalidateRect(Handle(), nullptr, TRUE);
}

void DriveIconWindow::OnPaint(HDC dc, const RECT&) {
  RECT band{0, 0, Scale(ClientSize96().width), Scale(kBandHeight)};
  FillRect(dc, &band, IsHighContrast() ? GetSysColorBrush(COLOR_BTNFACE) : band_.get());
  RECT well{};
  GetWindowRect(preview_, &well);
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&well), 2);
  InflateRect(&well, Scale(kWellMargin), Scale(kWellMargin));
  FillRect(dc, &well, GetSysColorBrush(COLOR_WINDOW));
  DrawEdge(dc, &well, EDGE_SUNKEN, BF_RECT);
}

// The window's owner-drawn buttons are Import, Apply and Close, so an id that is neither of the
// first two is Close.
bool DriveIconWindow::OnDrawItem(int id, const DRAWITEMSTRUCT& item) {
  const ButtonGlyph glyph = id == kImportId  ? ButtonGlyph::Folder
                            : id == kApplyId ? ButtonGlyph::Tick
                                             : ButtonGlyph::Cross;
  DrawFlatPictureButton(item, glyph, BoldFont(), Dpi());
  return true;
}

void DriveIconWindow::FillDriveList() {
  for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
    // Asked letter by letter: Wine's drive mask misses letters mapped after it started.
    if (GetDriveTypeW(DriveRoot(letter).c_str()) == DRIVE_NO_ROOT_DIR) continue;
    // The capital letter is kept as the item's data; SelectDrive and SelectedDrive work from it
    // and not from the text shown, which starts with a small letter.
    driveList_.AddString(DriveListText(letter), letter);
  }
  // The system drive is the one people change first.
  if (!SelectDrive(L'C')) driveList_.Select(0);
}

// Capitals are compared, so both L'c' and L'C' find the item stored as L'C'. When nothing matches,
// the selection stays as it was.
bool DriveIconWindow::SelectDrive(wchar_t letter) {
  const int count = driveList_.Count();
  for (int i = 0; i < count; ++i) {
    if (driveList_.ItemData(i) == static_cast<LPARAM>(std::towupper(letter))) {
      driveList_.Select(i);
      return true;
    }
  }
  return false;
}

std::optional<wchar_t> DriveIconWindow::SelectedDrive() const {
  const int at = driveList_.Selected();
  // A negative index means that nothing is selected, as in an empty list; Apply reports that as an
  // invalid drive.
  if (at < 0) return std::nullopt;
  return static_cast<wchar_t>(driveList_.ItemData(at));
}

void DriveIconWindow::Import() { ChooseIconFile((ProgramFolder() / L"Lib").wstring()); }

// A confirmed choice replaces the path and a cancelled dialog empties it. With an empty box
// ShowPreview returns without a message, and the next Apply opens the dialog again.
void DriveIconWindow::ChooseIconFile(const std::wstring& initialFolder) {
  FileDialogRequest request;
  request.owner = Handle();
  request.filter = kIconFilter;
  request.initialFolder = initialFolder;
  const FileDialogResult chosen = Prompts().OpenFile(request);
  EditControl(pathBox_).SetText(chosen.confirmed ? chosen.fileName : L"");
  ShowPreview();
}

void DriveIconWindow::ShowPreview() {
  const std::wstring file = EditControl(pathBox_).Text();
  if (file.empty()) return;
  if (!IsFile(file)) {
    ShowError(Handle(), L"File doesn't exist!");
    return;
  }
  if (!DrawPreview(file)) ShowError(Handle(), L"That's not a picture file!");
}

// The previewed picture is drawn anew at the new size.
void DriveIconWindow::OnDpiChanged() {
  if (!previewFile_.empty()) DrawPreview(previewFile_);
}

bool DriveIconWindow::DrawPreview(const std::wstring& file) {
  RECT client{};
  GetClientRect(preview_, &client);
  // A client rectangle starts at 0, so its right edge is the preview's width in pixels at the
  // present DPI.
  const LoadedPicture picture = LoadPicture(file, client.right);
  if (!picture) return false;
  // Set once the file has loaded, so that OnDpiChanged redraws the picture on show even if the
  // path box has changed since.
  previewFile_ = file;
  DrawIntoPicture(preview_, [&](HDC dc, SIZE size) {
    if (picture.icon) {
      DrawIconEx(dc, 0, 0, picture.icon.get(), size.cx, size.cy, 0, nullptr, DI_NORMAL);
      return;
    }
    MemoryDC source(CreateCompatibleDC(dc));
    BITMAP info{};
    // The bitmap was loaded at its own size, so its measures are read here as the source rectangle
    // for the stretch.
    GetObjectW(picture.bitmap.get(), sizeof(info), &info);
    // Declared after the memory DC and so destroyed before it.
    SelectGuard select(source.get(), picture.bitmap.get());
    SetStretchBltMode(dc, HALFTONE);
    StretchBlt(dc, 0, 0, size.cx, size.cy, source.get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  });
  return true;
}

// With no path yet, the click opens the file dialog and ends there; a further click applies the
// chosen file.
void DriveIconWindow::Apply() {
  if (EditControl(pathBox_).Text().empty()) {
    ChooseIconFile(L"");
    return;
  }
  const std::optional<wchar_t> drive = SelectedDrive();
  if (!drive) {
    ShowError(Handle(), DriveIconFailedMessage(SystemErrorText(ERROR_INVALID_DRIVE)));
    return;
  }
  // ApplyDriveIcon calls this before it copies over an existing file that is not the picked one
  // itself. A No ends the apply with an empty message and nothing written.
  const auto mayReplace = [this](const std::wstring& existing) {
    return ShowMessage(Handle(), ReplaceDriveIconQuestion(existing), kAppTitle, PromptIcon::Question,
                       PromptButtons::YesNo) == PromptAnswer::Yes;
  };
  const DriveIconOutcome done =
      ApplyDriveIcon(DriveRoot(*drive), EditControl(nameBox_).Text(), EditControl(pathBox_).Text(), mayReplace);
  // Nothing to say when the user kept the existing icon file.
  if (done.message.empty()) return;
  ShowMessage(Handle(), done.message, kAppTitle, done.ok ? PromptIcon::Information : PromptIcon::Error);
}

}  // namespace quenby::desktop
