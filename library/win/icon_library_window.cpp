#include "library/win/icon_library_window.h"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include "icons/core/icon_source_types.h"
#include "library/core/library_texts.h"
#include "library/win/collections.h"
#include "platform/win/controls.h"
#include "platform/win/high_contrast.h"
#include "platform/win/wait_cursor.h"
#include "platform/win/prompts.h"
#include "platform/win/text.h"
#include "platform/win/app_title.h"
#include "platform/win/config.h"
#include "platform/win/resource_ids.h"

namespace quenby::library {
namespace {

// OnNotify tells the controls apart by these ids: both lists may ask for pictures, but clicks,
// keys and drags are handled for kIconListId alone.
constexpr int kIconListId = 1010;
constexpr int kGridId = 1011;
constexpr int kPreviewListId = 1012;
constexpr int kPathLineId = 1013;
constexpr int kCountLineId = 1014;

// 96-DPI layout: the header band with the picture buttons, the hint line,
// the list and the grid side by side, the two status lines.
constexpr int kClientWidth = 640;
constexpr int kClientHeight = 466;
constexpr int kBandHeight = 50;  // behind the picture buttons; their words lie below it
constexpr int kButtonTop = 6;
constexpr int kButtonSize = 40;
// Left edges of the five picture buttons, under their words.
constexpr int kButtonLeft[5] = {12, 72, 232, 298, 150};
// The collections drop arrow, at the right edge of the collections button.
constexpr Rect96 kCollectionArrowRect{272, kButtonTop, 14, kButtonSize};
// The words under the buttons, in the same order as kButtonLeft.
constexpr const wchar_t* kButtonWords[5] = {L"输入", L"导出图标", L"原创图标", L"应用图标到...", L"导出所有图标"};
constexpr int kWordsTop = 54;
constexpr int kWordsHeight = 18;
constexpr Rect96 kHintLine{8, 78, 624, 18};
// The columns and margins add up by hand: 8 + 420 leaves a gap of 8 before the grid at 436, and
// 436 + 196 = 632 leaves 8 at the right of the 640 client width. Changing one width means moving
// its neighbours.
constexpr Rect96 kListRect{8, 100, 420, 332};
constexpr Rect96 kGridRect{436, 100, 196, 332};
constexpr Rect96 kPathRect{8, 440, 460, 20};
constexpr Rect96 kCountRect{476, 440, 156, 20};

constexpr wchar_t kNoIcons[] = L"No icon resources loaded.";

std::wstring HintText() { return L"选择\"应用图标到...\", 应用当前选择的图标更改文件夹图标或 Windows 桌面图标."; }

// The short form of a path, for the recent list's same-file test.
std::optional<std::string> ShortPathOf(const std::string& path) {
  const std::wstring wide = Widen(path);
  std::wstring buffer(520, L'\0');
  // The call returns 0 on failure, for instance when the file no longer exists, and the needed
  // size when the buffer is too small. Both give nullopt; otherwise the length excludes the
  // terminator, so the resize below leaves just the path.
  const DWORD length = GetShortPathNameW(wide.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
  if (length == 0 || length >= buffer.size()) return std::nullopt;
  buffer.resize(length);
  return Narrow(buffer);
}

// Puts kRecentSlots blank captions in at kFileFirstRecent, so that the recent files have fixed
// places in the file menu and the items after them keep constant positions. RefreshRecentMenu
// fills in the captions and shows the places in use.
std::vector<std::wstring> RecentSlots(std::vector<std::wstring> captions) {
  captions.insert(captions.begin() + kFileFirstRecent, kRecentSlots, L"");
  return captions;
}

}  // namespace

IconLibraryWindow::IconLibraryWindow(IconPickRequester* requester)
    : requester_(requester),
      recent_(ShortPathOf),
      fileMenu_(kFileMenu, RecentSlots({L"&Open...\tCtrl+O", L"&Save...\tCtrl+S", L"Save All...", L"-",
                                        L"P&roperties...", L"-", L"-", L"&Exit"})),
      editMenu_(kEditMenu, {L"Select &All\tCtrl+A", L"&Invert Selection"}),
      viewMenu_(kViewMenu,
                {L"&Toolbar", L"&Status Bar", L"-", L"Lar&ge Icons", L"S&mall Icons", L"&List", L"&Details"}),
      collectionMenu_(kCollectionMenu, {L"XP文件夹图标", L"水晶文件夹图标", L"我的电脑图标", L"天气图标", L"风景图标",
                                        L"水晶图标", L"桌面图标", L"国家图标", L"专业图标", L"-", L"更多图标..."}),
      contextMenu_(kContextMenu,
                   {L"导出图标...", L"导出所有图标...", L"-", L"P&roperties...", L"-", L"选择所有", L"取消选择"}) {
  // Named for screen readers by the word shown under each.
  const ButtonPicture pictures[] = {ButtonPicture::Import, ButtonPicture::Export, ButtonPicture::Collections,
                                    ButtonPicture::Apply, ButtonPicture::ExportAll};
  for (std::size_t i = 0; i < std::size(pictures); ++i) {
    toolbarButtons_.push_back(std::make_unique<PictureButton>(pictures[i], kButtonWords[i]));
  }
  fileMenu_[kFileProperties].enabled = false;
  for (int i = kFileFirstRecent; i <= kFileRecentSeparator; ++i) fileMenu_[i].visible = false;
  editMenu_[kEditSelectAll].enabled = editMenu_[kEditInvertSelection].enabled = false;
  viewMenu_[kViewToolbar].checked = viewMenu_[kViewStatusBar].checked = viewMenu_[kViewLargeIcons].checked = true;
  contextMenu_[kContextExport].enabled = contextMenu_[kContextProperties].enabled = false;
  contextMenu_[kContextSelectAll].visible = contextMenu_[kContextInvertSelection].visible = false;
}

IconLibraryWindow::~IconLibraryWindow() = default;

// The style has a caption and a system menu but no sizing border, so the fixed 96-DPI layout
// holds. WS_CLIPCHILDREN keeps the gradient drawn in OnPaint from running over the controls.
WindowOptions IconLibraryWindow::Options() const {
  return {.caption = L"Quenby图标库",
          .clientSize = {kClientWidth, kClientHeight},
          .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
          .placement = Placement::CentreOwner,
          .iconResource = IDI_TESSERA};
}

void IconLibraryWindow::OnCreate() {
  for (int i = 0; i < 5; ++i) {
    toolbarButtons_[static_cast<std::size_t>(i)]->Create(*this, {kButtonLeft[i], kButtonTop, kButtonSize, kButtonSize},
                                                         kImportButton + i);
  }
  collectionArrow_.Create(*this, kCollectionArrowRect, kCollectionArrow);
  for (std::size_t i = 0; i < buttonWords_.size(); ++i) {
    buttonWords_[i] = AddControl(WC_STATICW, kButtonWords[i], SS_CENTER | SS_NOPREFIX, {}, -1);
  }
  PlaceButtonWords();
  hintLine_ = AddControl(WC_STATICW, HintText(), SS_LEFT | SS_NOPREFIX, kHintLine, -1);
  const DWORD listStyle =
      LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | LVS_AUTOARRANGE | WS_TABSTOP | WS_BORDER;
  iconList_ = AddControl(WC_LISTVIEWW, L"", listStyle, kListRect, kIconListId);
  previewList_ = AddControl(WC_LISTVIEWW, L"", listStyle, kListRect, kPreviewListId);
  ShowWindow(previewList_, SW_HIDE);
  for (HWND list : {iconList_, previewList_}) {
    ListViewControl view(list);
    view.InsertColumn(0, L"Icon", Scale(160));
    view.InsertColumn(1, L"Number Of Images", Scale(120));
    ListView_SetExtendedListViewStyle(list, LVS_EX_DOUBLEBUFFER);
  }
  imageGrid_.Create(*this, kGridRect, kGridId);
  path_.Create(*this, kPathRect, kPathLineId);
  count_.Create(*this, kCountRect, kCountLineId);
  ResetListPictures(TargetOf(true));
  ResetListPictures(TargetOf(false));
  ArrangeKeyboardOrder();

  imageGrid_.onGridMouseDown = [this](int button, int, int, int) {
    if (button & kRightButton) {
      PrepareGridContextMenu();
      ShowContextMenu(contextMenu_.Build());
    }
  };
  imageGrid_.onKeyDown = [this](UINT key, int shift) { Shortcut(key, shift); };
  // The selection commands work on the grid: they are there while it has the focus.
  imageGrid_.onGotFocus = [this] {
    editMenu_[kEditSelectAll].enabled = editMenu_[kEditInvertSelection].enabled = true;
  };
  imageGrid_.onLostFocus = [this] {
    editMenu_[kEditSelectAll].enabled = editMenu_[kEditInvertSelection].enabled = false;
  };
  DragAcceptFiles(Handle(), TRUE);

  SetPathLine(kNoIcons);
  {
    WindowDC screen(Handle());
    preferManyColours_ = GetDeviceCaps(screen.get(), BITSPIXEL) > 8;
  }
  // The window shows at once, with its progress, and loads once it is up;
  // a file loaded before then wins.
  startingLoad_ = true;
  PostTask([this] {
    if (startingLoad_) OpenCollection(0);
  });
}

// Nothing to arrange: the window cannot be resized by its border, and OnCreate has already placed
// the controls.
void IconLibraryWindow::OnLayout() {}

// Each word as wide as it is drawn at the window's DPI, centred under its
// button, so that neighbouring words never overlap and none is cut: a font's
// width does not grow in step with the DPI, so the words are measured again
// at each change.
void IconLibraryWindow::PlaceButtonWords() {
  WindowDC dc(Handle());
  SelectGuard font(dc.get(), Font());
  for (std::size_t i = 0; i < buttonWords_.size(); ++i) {
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), kButtonWords[i], static_cast<int>(wcslen(kButtonWords[i])), &extent);
    const int width = UnscaleForDpi(extent.cx, Dpi()) + 6;
    const int centre = kButtonLeft[i] + kButtonSize / 2;
    MoveControl(buttonWords_[i], {centre - width / 2, kWordsTop, width, kWordsHeight});
  }
}

void IconLibraryWindow::OnPaint(HDC dc, const RECT&) {
  // The header band behind the picture buttons: a soft vertical gradient.
  RECT client{};
  GetClientRect(Handle(), &client);
  const int band = Scale(kBandHeight);
  if (IsHighContrast()) {
    RECT area{0, 0, client.right, band};
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  TRIVERTEX corners[2] = {{0, 0, 0xFF00, 0xFF00, 0xFF00, 0}, {client.right, band, 0xD800, 0xE400, 0xF400, 0}};
  GRADIENT_RECT area{0, 1};
  GradientFill(dc, corners, 2, &area, 1, GRADIENT_FILL_RECT_V);
}

// ApplyIcon checks the button's state as well, so disabling it also stops the command when it
// arrives by its id.
void IconLibraryWindow::DisableApply() { ToolbarButton(kApplyButton).Enable(false); }

void IconLibraryWindow::SetPathLine(const std::wstring& text) { path_.SetText(text); }

std::wstring IconLibraryWindow::HintLine() const {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hintLine_)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hintLine_, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The hint line says why a listed icon shows no images while it is
// selected, else what is damaged in a damaged file (n = 0: no icon).
void IconLibraryWindow::ShowWhyUnreadable(int n) {
  const auto index = static_cast<std::size_t>(n - 1);
  const std::wstring why = index < listed_.unreadable.size() ? listed_.unreadable[index] : std::wstring();
  std::wstring text = listed_.fileProblem.empty() ? HintText() : listed_.fileProblem;
  if (!why.empty()) text = L"This icon cannot be read: " + why;
  SetWindowTextW(hintLine_, text.c_str());
}
void IconLibraryWindow::SetCountLine(const std::wstring& text) { count_.SetText(text); }

void IconLibraryWindow::OpenCollection(int index) {
  WaitCursor wait;
  LoadIconFile(CollectionFile(index));
}

bool IconLibraryWindow::OnCommand(int id, int, HWND) {
  // Esc during a search stops the search; the window and what was found stay.
  if (id == IDCANCEL && scan_.Running()) {
    StopScan();
    return true;
  }
  return RunCommand(id);
}

// Tries the fixed command ids first, then asks each menu model whether the id is one of its items.
// An id that a menu owns returns true even if the item is disabled or has no action; false means
// that nobody here knows the id.
bool IconLibraryWindow::RunCommand(int id) {
  switch (id) {
    case kImportButton: Import(); return true;
    case kExportButton: ExportSelectedIcon(); return true;
    case kExportAllButton: ExportAllIcons(); return true;
    case kCollectionButton:
    case kCollectionArrow: ShowCollectionMenu(); return true;
    case kApplyButton: ApplyIcon(); return true;
    case kCopyIconCommand: CopySelectedIcon(); return true;
    case kScanFolderCommand: ScanFolder(); return true;
    case kStopScanCommand: StopScan(); return true;
    default: break;
  }
  if (const auto item = fileMenu_.IndexOf(static_cast<UINT>(id))) {
    switch (*item) {
      case kFileOpen: OpenFile(); break;
      case kFileSave: ExportSelectedIcon(); break;
      case kFileSaveAll: ExportAllIcons(); break;
      case kFileProperties: ShowProperties(); break;
      case kFileExit: Close(); break;
      default: {
        // The first recent place gives 1. The menu has a fixed number of places, so the test
        // against Count() keeps an unused one from reading past the list. The load relies on
        // mainMode_ being true, as Import leaves it.
        const int recent = *item - kFileFirstRecent + 1;  // the recent list counts from 1
        if (*item >= kFileFirstRecent && *item <= kFileLastRecent && recent <= recent_.Count()) {
          LoadIconFile(Widen(recent_.Path(recent)));
        }
        break;
      }
    }
    return true;
  }
  if (const auto item = editMenu_.IndexOf(static_cast<UINT>(id))) {
    // Ctrl+A arrives here without a look at the menu, so this test is what keeps it from acting
    // while the grid lacks the focus.
    if (!editMenu_[*item].enabled) return true;
    if (*item == kEditSelectAll) imageGrid_.SelectAll();
    if (*item == kEditInvertSelection) imageGrid_.InvertSelection();
    return true;
  }
  if (const auto item = viewMenu_.IndexOf(static_cast<UINT>(id))) {
    if (*item >= kViewLargeIcons) SetView(*item);
    return true;
  }
  if (const auto item = collectionMenu_.IndexOf(static_cast<UINT>(id))) {
    // An item's position in the menu is also the collection's index, so the captions must stay in
    // the order that CollectionFile expects.
    if (*item < kCollectionCount) {
      OpenCollection(*item);
    } else if (*item == kCollectionMore) {
      if (const auto address = MoreIconsAddress()) OpenMoreIcons(*address);
    }
    return true;
  }
  if (const auto item = contextMenu_.IndexOf(static_cast<UINT>(id))) {
    switch (*item) {
      case kContextExport: ExportSelectedIcon(); break;
      case kContextExportAll: ExportAllIcons(); break;
      case kContextProperties: ShowProperties(); break;
      case kContextSelectAll: imageGrid_.SelectAll(); break;
      case kContextInvertSelection: imageGrid_.InvertSelection(); break;
      default: break;
    }
    return true;
  }
  return false;
}

void IconLibraryWindow::SetView(int item) {
  static constexpr DWORD kViews[] = {LV_VIEW_ICON, LV_VIEW_SMALLICON, LV_VIEW_LIST, LV_VIEW_DETAILS};
  for (int i = kViewLargeIcons; i <= kViewDetails; ++i) viewMenu_[i].checked = i == item;
  ListViewControl(iconList_).SetView(kViews[item - kViewLargeIcons]);
  // Items keep the places of the view they come from (the details view's
  // column, one over the other) until they are arranged for the new one.
  if (item == kViewLargeIcons || item == kViewSmallIcons) ListView_Arrange(iconList_, LVA_DEFAULT);
  InvalidateRect(iconList_, nullptr, TRUE);
}

// Serves the key presses of both the list and the grid. The modifiers must be Ctrl alone, so
// Ctrl+Shift+S does nothing. Saving is tested for being enabled here because RunCommand does not
// test file menu items.
void IconLibraryWindow::Shortcut(UINT key, int shift) {
  if (shift != kCtrlBit) return;
  if (key == 'O') RunCommand(static_cast<int>(fileMenu_.Id(kFileOpen)));
  if (key == 'S' && fileMenu_[kFileSave].enabled) RunCommand(static_cast<int>(fileMenu_.Id(kFileSave)));
  if (key == 'A') RunCommand(static_cast<int>(editMenu_.Id(kEditSelectAll)));
  if (key == 'C') CopySelectedIcon();
}

// Must run before ListContextMenu builds the popup, which takes the items as they are then.
// Exporting all icons is offered here but not in the grid's menu.
void IconLibraryWindow::PrepareListContextMenu() {
  const bool gridFocus = imageGrid_.HasFocus();
  contextMenu_[kContextExportAll].visible = true;
  for (int i = kContextPropertiesSeparator; i <= kContextInvertSelection; ++i) contextMenu_[i].visible = gridFocus;
}

void IconLibraryWindow::PrepareGridContextMenu() {
  const bool gridFocus = imageGrid_.HasFocus();
  contextMenu_[kContextExportAll].visible = false;
  for (int i = kContextProperties; i <= kContextSelectAll; ++i) contextMenu_[i].visible = gridFocus;
}

void IconLibraryWindow::ShowContextMenu(const Menu& menu) {
  POINT cursor{};
  GetCursorPos(&cursor);
  // TrackPopup gives 0 when the menu is dismissed, so no command runs then.
  if (const UINT id = TrackPopup(menu.get(), cursor)) RunCommand(static_cast<int>(id));
}

// At the left edge of the collections button, just below the header band.
void IconLibraryWindow::ShowCollectionMenu() {
  POINT at{Scale(kButtonLeft[2]), Scale(kBandHeight)};
  ClientToScreen(Handle(), &at);
  const Menu menu = collectionMenu_.Build();
  if (const UINT id = TrackPopup(menu.get(), at)) RunCommand(static_cast<int>(id));
}

std::optional<LRESULT> IconLibraryWindow::OnNotify(int id, NMHDR& header) {
  if ((id == kIconListId || id == kPreviewListId) && header.code == LVN_GETDISPINFOW) {
    return AnswerListPicture(reinterpret_cast<NMLVDISPINFOW&>(header));
  }
  if (id != kIconListId) return std::nullopt;
  switch (header.code) {
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      const bool nowSelected = (change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED);
      if (nowSelected && !filling_) ItemClick(change.iItem);
      return 0;
    }
    case NM_DBLCLK: {
      const auto& activate = reinterpret_cast<const NMITEMACTIVATE&>(header);
      // Opened from the launcher nobody takes an icon: the apply command stays grey.
      if (activate.iItem < 0 || !requester_) return 0;
      WaitCursor wait;
      ToolbarButton(kApplyButton).Enable(true);
      ApplyIcon();
      return 0;
    }
    case NM_RCLICK:
      PrepareListContextMenu();
      ShowContextMenu(ListContextMenu());
      return 0;
    case LVN_BEGINDRAG: DragItemOut(reinterpret_cast<const NMLISTVIEW&>(header).iItem); return 0;
    case LVN_KEYDOWN: {
      const auto& key = reinterpret_cast<const NMLVKEYDOWN&>(header);
      if (key.wVKey == VK_ESCAPE && scan_.Running()) StopScan();
      Shortcut(key.wVKey, (GetKeyState(VK_SHIFT) < 0 ? kShiftBit : 0) | (GetKeyState(VK_CONTROL) < 0 ? kCtrlBit : 0));
      return 0;
    }
    default: return std::nullopt;
  }
}

void IconLibraryWindow::OnDropFiles(const std::vector<std::filesystem::path>& files) {
  if (files.size() != 1) return;
  if (!icons::IsIconSourceFile(files[0])) return;
  LoadIconFile(files[0]);
}

// Stops a running search before the window goes, then tells the requester, whether or not an icon
// was taken.
void IconLibraryWindow::OnDestroy() {
  StopScan();
  if (requester_) requester_->PickerClosed();
}

void IconLibraryWindow::ApplyIcon() {
  if (listed_.icons.empty() || !ToolbarButton(kApplyButton).IsEnabled()) return;
  // Opened without a requester (from the launcher) there is nobody to hand the icon to.
  if (!requester_) return;
  // A found icon is named by its own file and its place there.
  const int n = SelectedIcon();
  const std::filesystem::path file = scanned_.empty() ? loadedPath_ : FileOf(n);
  const std::wstring indexText =
      scanned_.empty() ? selectedIndexText_ : Widen(library::SelectedIndexText(IndexInFile(n)));
  const PickedIcon picked{file, indexText, _wtoi(indexText.c_str()),
                          Widen(IconLocationText(Narrow(file.wstring()), Narrow(indexText)))};
  IconPickRequester* requester = requester_;
  requester->TakeIcon(picked);
  EndModal(IDOK);
  requester->AfterIconTaken();
}

// The dialog's preview lists the icons of the file selected there in a list
// of its own; the library's list stays as it is until a file is chosen.
void IconLibraryWindow::Import() {
  importDialog_.CenterDialog(true);
  importDialog_.DialogTitle(L"Select one or more files");
  importDialog_.Filter(Widen(icons::ImportDialogFilter()));
  importDialog_.PreviewObject(previewList_);
  importDialog_.ShowPreview(true);
  importDialog_.InitialDir(ReadConfigValue(kConfigSection, L"openpath"));
  importDialog_.MaxFileSize(255);
  importDialog_.OnPreviewItemChanged([this](const std::wstring& fileName, const std::wstring&) {
    if (icons::IsIconSourceFile(fileName)) {
      WaitCursor wait;
      LoadInto(TargetOf(false), fileName);
    } else if (!fileName.empty()) {
      // A file that holds no icons shows none, not the last file's.
      ClearIcons(TargetOf(false));
      FillIconList(TargetOf(false));
    }
  });
  bool chosen = false;
  try {
    importDialog_.hWndOwner(Handle());
    chosen = importDialog_.Show(0);
  } catch (const std::exception&) {
    chosen = false;
  }
  ClearIcons(TargetOf(false));
  if (chosen) {
    LoadIconFile(importDialog_.Filename());
    WriteConfigValue(importDialog_.SelectedPath(), L"openpath");
  }
}

void IconLibraryWindow::OpenFile() {
  FileDialogRequest request;
  request.owner = Handle();
  request.filter = Widen(icons::OpenDialogFilter());
  request.filterIndex = 1;
  request.initialFolder = lastOpenFolder_;
  request.defaultExtension = L"ICO";
  request.flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  const FileDialogResult answer = Prompts().OpenFile(request);
  if (answer.confirmed) {
    LoadIconFile(answer.fileName);
    return;
  }
  if (answer.extendedError == 0) return;
  EnableIconCommands(false);
  ShowMessage(Handle(), L"Error: The open dialog failed (code " + std::to_wstring(answer.extendedError) + L").",
              kAppTitle, PromptIcon::Warning);
  listed_.icons.clear();
  FillIconList(TargetOf(true));
  SetPathLine(L"");
}

}  // namespace quenby::library
