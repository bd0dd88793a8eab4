#include "creator/win/icon_creator_window.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <span>
#include <utility>

#include "creator/win/icon_creator_texts.h"
#include "creator/win/creator_picture_ids.h"
#include "imaging/win/open_picture_file.h"
#include "platform/core/file_replace.h"
#include "platform/win/controls.h"
#include "platform/win/wait_cursor.h"
#include "platform/win/prompts.h"
#include "platform/win/text.h"
#include "platform/win/app_title.h"
#include "platform/win/resource_ids.h"

namespace quenby::creator {
namespace {

constexpr wchar_t kOpenFilter[] =
    // Every extension the picture readers take, the system's and our own.
    L"All Support formats|*.bmp;*.bw;*.dib;*.emf;*.gif;*.icb;*.jpg;*.jpeg;*.pbm;*.pcd;*.pcx;*.pgm;*.png;*.pnm;*.ppm;"
    L"*.psd;*.psp;*.rgb;*.rgba;*.rle;*.sgi;*.tga;*.tif;*.tiff;*.vda;*.vst;*.wbmp;*.wmf|"
    L"Bitmaps (*.bmp)|*.bmp|Device Independent Bitmaps (*.dib)|*.dib|Enhanced Metafiles (*.emf)|*.emf|"
    L"GIF files (*.gif)|*.gif|JPG files (*.jpg)|*.jpg|JPEG files (*.jpeg)|*.jpeg|Portable Bitmaps (*.pbm)|*.pbm|"
    L"Photo CD files (*.pcd)|*.pcd|PCX files (*.pcx)|*.pcx|PGM files (*.pgm)|*.pgm|"
    L"Portable Network Graphics (*.png)|*.png|PPM files (*.ppm)|*.ppm|Photoshop files (*.psd)|*.psd|"
    L"PaintShop Pro files (*.psp)|*.psp|RLE files (*.rle)|*.rle|SGI files (*.sgi)|*.sgi|Targa files (*.tga)|*.tga|"
    L"Tagged Image Format files (*.tif)|*.tif|Tagged Image Format files (*.tiff)|*.tiff|VDA files (*.vda)|*.vda|"
    L"VST files (*.vst)|*.vst|WBMP files (*.wbmp)|*.wbmp|Windows Metafiles (*.wmf)|*.wmf";
constexpr wchar_t kIconFilter[] = L"Icon Files (*.ICO)|*.ICO|All Files (*.*)|*.*";

// A picture that cannot be written leaves the file whole as it was: the
// window goes on with the working picture it had.
void WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  if (!bytes.empty()) ReplaceFileContent(path, std::span<const std::uint8_t>(bytes));
}

HWND FindById(HWND parent, int id) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetDlgCtrlID(child) == id) return child;
    if (HWND inner = FindById(child, id)) return inner;
  }
  return nullptr;
}

}  // namespace

IconCreatorWindow::IconCreatorWindow() : banner_(IDB_CREATOR_BANNER), cropEditor_(editor_) {}

IconCreatorWindow::~IconCreatorWindow() = default;

WindowOptions IconCreatorWindow::Options() const {
  return {.caption = kCreatorCaption,
          .clientSize = {TwipsToPixels96(9555), TwipsToPixels96(7095)},
          .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
          .placement = Placement::CentreScreen,
          .iconResource = IDI_TESSERA};
}

HWND IconCreatorWindow::Item(int id) const { return FindById(Handle(), id); }

void IconCreatorWindow::OnCreate() {
  AddFrameControls();
  AddPicturePage();
  AddSizesPage();
  AddResultPage();
  pipeline_ = std::make_unique<IconCreatorPipeline>(preview_.Handle());
  preview_.onPaint = [this](HDC dc) {
    if (pipeline_) pipeline_->PaintPreview(dc);
  };
  preview_.onDoubleClick = [this] { OpenCropEditor(); };

  OnClick(kBrowseSourceButton, [this] { PickInput(); });
  OnClick(kPickColourButton, [this] { PickColour(); });
  OnClick(kKeyColourBox, [this] { KeyColourClicked(); });
  OnClick(kCropSquareBox, [this] { cropEditor_.SetSquare(cropSquareBox_.IsChecked()); });
  cropEditor_.onSelectionChanged = [this] { ShowCropMarked(); };
  for (int i = 0; i < kToolCount; ++i) OnClick(kToolFirst + i, [this, i] { ApplyTool(i); });
  OnClick(kRestoreButton, [this] { Restore(); });
  OnClick(kBrowseOutputButton, [this] { PickOutput(); });
  OnClick(kNextButton, [this] { Next(); });
  OnClick(kBackButton, [this] { Back(); });
  OnClick(kStartOverButton, [this] { StartOver(); });
  OnClick(kCropButtonFirst, [this] { CropRestore(); });
  OnClick(kCropButtonFirst + 1, [this] { CropExport(); });
  OnClick(kCropButtonFirst + 2, [this] { CropClose(); });
  for (const IconSizeRow& row : kIconSizeTable) OnClick(kSizeBoxFirst + row.checkIndex, [this] { SizeBoxClicked(); });

  ShowPage(0);
  // The sample picture to begin with. Without it the window starts empty
  // rather than with a working picture left from an earlier run. The sample
  // is the restore copy too, so that Restore never brings back a picture of
  // an earlier run (or fails for want of one).
  const std::filesystem::path sample = SamplePicturePath();
  if (OpenPicture(sample)) {
    sourceBox_.SetText(sample.wstring());
    SavePicture(true);
    ReloadWorkingPicture();
  }
  UpdateNext();
  FocusFirstOnPage();
}

void IconCreatorWindow::OnLayout() {
  // The crop editor's buttons keep their place below the editor at any size.
  if (cropBar_.Handle()) MoveControl(cropBar_.Handle(), kCropBarRect);
}

void IconCreatorWindow::OnDestroy() {
  // The working files go with the window that made them.
  pipeline_.reset();
}

void IconCreatorWindow::OnDpiChanged() {
  // The preview box has a new size: the preview is drawn anew to fill it.
  if (pipeline_) pipeline_->DrawPreview();
}

bool IconCreatorWindow::OnCommand(int id, int code, HWND /*control*/) {
  if ((id == kCustomWidth || id == kCustomHeight) && code == EN_CHANGE) {
    CustomSizeChanged();
    return true;
  }
  if (id == kOutputBox && code == EN_CHANGE) {
    UpdateNext();  // a typed file name completes the page as a chosen one does
    return true;
  }
  if (id == kCloseButton && CropEditorOpen()) {
    CropClose();  // Esc while the crop editor is open leaves the editor, not the wizard
    return true;
  }
  return false;
}

LRESULT IconCreatorWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Enter in the window, as the dialog navigation asks for the default button.
  if (message == DM_GETDEFID) {
    const int id = DefaultButton();
    return id ? MAKELRESULT(id, DC_HASDEFID) : 0;
  }
  return Window::OnMessage(message, wParam, lParam);
}

int IconCreatorWindow::DefaultButton() const {
  // A focused button takes Enter itself, as in a dialog.
  HWND focus = GetFocus();
  if (focus && IsChild(Handle(), focus) && IsWindowVisible(focus) && IsWindowEnabled(focus) &&
      (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
    return GetDlgCtrlID(focus);
  }
  if (CropEditorOpen()) return kCropButtonFirst + 1;  // 导出
  return page_ < 2 ? kNextButton : kCloseButton;      // Next (and then write), Finished
}

bool IconCreatorWindow::OnScroll(int /*bar*/, int code, HWND control) {
  if (control != brightness_.Handle() && control != contrast_.Handle()) return false;
  // Dragging the thumb reports every position on the way; the picture
  // changes when the user lets go. Every other notification (keys, clicks,
  // the wheel, the end of a drag) applies a position that has changed.
  if (code != TB_THUMBTRACK) ApplySlider(control);
  return true;
}

// ---- The picture and the pipeline ------------------------------------------

void IconCreatorWindow::ReloadWorkingPicture() {
  pipeline_->ReloadWorkingPicture(keyTopLeft_);
  transparentColour_.SetColour(pipeline_->SwatchColour());
  keyColourBox_.SetChecked(pipeline_->TransparencyColour() != kNoColour);
  keyColourBox_.Enable(pipeline_->SwatchColour() != kNoColour);
  if (!CropEditorOpen()) UpdateNext();
}

void IconCreatorWindow::ResetSliders() {
  for (const TrackbarControl& slider : {brightness_, contrast_}) slider.SetPosition(0);
  sliderPositions_ = {0, 0};
}

bool IconCreatorWindow::OpenPicture(const std::filesystem::path& path) {
  const std::optional<std::wstring> failure = imaging::OpenPictureFile(editor_, path);
  if (!failure) {
    // A picture opened afresh has no brightness or contrast laid on it yet,
    // and the sliders say so.
    ResetSliders();
    return true;
  }
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  ShowMessage(Handle(), L"The picture cannot be opened.\r\n" + *failure, kAppTitle, PromptIcon::Error);
  return false;
}

void IconCreatorWindow::SavePicture(bool alsoRestoreCopy) {
  const std::vector<std::uint8_t> bitmap = editor_.SaveAsBmp();
  WriteWholeFile(pipeline_->WorkingPicturePath(), bitmap);
  if (alsoRestoreCopy) WriteWholeFile(pipeline_->RestoreCopyPath(), bitmap);
}

bool IconCreatorWindow::HasSourcePicture() const { return GetWindowTextLengthW(sourceBox_.Handle()) > 0; }

bool IconCreatorWindow::HasOutputFile() const { return GetWindowTextLengthW(outputBox_.Handle()) > 0; }

bool IconCreatorWindow::HasWorkingPicture() const {
  return pipeline_ && pipeline_->SourceBitmap().DIBSectionBitsPtr() != nullptr;
}

// ---- Page 0 -----------------------------------------------------------------

void IconCreatorWindow::PickInput() {
  FileDialogRequest request;
  request.owner = Handle();
  request.title = L"Select one or more files";
  request.filter = kOpenFilter;
  request.filterIndex = 1;
  request.flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  const FileDialogResult chosen = Prompts().OpenFile(request);
  if (!chosen.confirmed || chosen.fileName.empty()) return;
  // Where the dialog was is painted first; the busy pointer then stays for
  // the whole load, as nothing resets it while the thread is busy.
  RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  WaitCursor wait;
  // A file that cannot be read leaves the window as it was.
  if (!OpenPicture(chosen.fileName)) return;
  sourceBox_.SetText(chosen.fileName);
  keyTopLeft_.reset();  // a new picture: its own border decides again
  edited_ = false;
  UpdateRestore();
  SavePicture(true);
  if (editor_.PictureWidth() == editor_.PictureHeight()) {
    ReloadWorkingPicture();
    ResetSliders();
  } else {
    // Icons are square: the user cuts a square (or any part) out first.
    OpenCropEditor();
  }
}

void IconCreatorWindow::PickColour() {
  const COLORREF shown = transparentColour_.Colour();
  ColourRequest request;
  request.owner = Handle();
  request.initial = shown == CLR_INVALID ? RGB(255, 255, 255) : shown;
  request.anyColour = true;
  request.fullOpen = true;
  request.preventFullOpen = false;
  request.customColours = &customColours_;
  const ColourResult chosen = Prompts().ChooseColour(request);
  if (!chosen.confirmed) return;
  transparentColour_.SetColour(chosen.colour);
  keyColourBox_.SetChecked(true);
  keyColourBox_.Enable(true);
  keyTopLeft_ = true;
  edited_ = true;
  UpdateRestore();
  // A fresh opaque source bitmap first, so that the earlier colour is
  // opaque again before the new one goes.
  pipeline_->MakeSourceBitmap();
  pipeline_->SetTransparentColour(chosen.colour);
}

void IconCreatorWindow::KeyColourClicked() {
  // The colour shown goes, or comes back, at once; the choice holds for this
  // picture until another is opened.
  const bool key = keyColourBox_.IsChecked();
  keyTopLeft_ = key;
  const OLE_COLOR colour = pipeline_->SwatchColour();
  pipeline_->MakeSourceBitmap();
  pipeline_->SetTransparentColour(key ? colour : kNoColour);
}

void IconCreatorWindow::ApplySlider(HWND slider) {
  const bool brightness = slider == brightness_.Handle();
  int& last = sliderPositions_[brightness ? 0 : 1];
  const int position = TrackbarControl(slider).Position();
  if (position == last) return;  // once per change of position
  last = position;
  if (!HasSourcePicture()) return;
  WaitCursor wait;
  // Each position is laid on the picture as it was before either slider moved.
  if (brightness) {
    editor_.AdjustBrightness(position);
  } else {
    editor_.AdjustContrast(position);
  }
  edited_ = true;
  UpdateRestore();
  SavePicture(false);
  ReloadWorkingPicture();
}

void IconCreatorWindow::ApplyTool(int index) {
  if (!HasSourcePicture()) return;
  WaitCursor wait;
  switch (index) {
    case 0: editor_.RotatePicture(90); break;
    case 1: editor_.RotatePicture(180); break;
    case 2: editor_.RotatePicture(-90); break;
    case 3: editor_.FlipHorizontal(); break;
    case 4: editor_.FlipVertical(); break;
    case 5: editor_.MakeButton3D(10, 10); break;
    case kCropTool: OpenCropEditor(); return;
    case 7: editor_.SharpenPicture(); break;
    case 8: editor_.BlurPicture(); break;
    case 9: editor_.MakeBlackAndWhite(); break;
    default: return;
  }
  edited_ = true;
  UpdateRestore();
  SavePicture(false);
  ReloadWorkingPicture();
}

void IconCreatorWindow::Restore() {
  if (!HasSourcePicture()) return;
  WaitCursor wait;
  if (!OpenPicture(pipeline_->RestoreCopyPath())) return;
  SavePicture(false);
  ReloadWorkingPicture();
  ResetSliders();
  edited_ = false;
  UpdateRestore();
  if (GetFocus() == nullptr || !IsWindowEnabled(GetFocus())) FocusFirstOnPage();
}

void IconCreatorWindow::UpdateRestore() { restoreButton_.Enable(page_ == 0 && edited_ && HasSourcePicture()); }

// ---- Page 1 -----------------------------------------------------------------

IconSizeChoice IconCreatorWindow::SizeChoice() const {
  IconSizeChoice choice;
  for (std::size_t i = 0; i < choice.checked.size(); ++i) choice.checked[i] = sizeBoxes_[i].IsChecked();
  choice.customWidth = Narrow(customWidth_.Text());
  choice.customHeight = Narrow(customHeight_.Text());
  return choice;
}

bool IconCreatorWindow::AnySizeChecked() const {
  return std::ranges::any_of(sizeBoxes_, [](const ButtonControl& box) { return box.IsChecked(); });
}

void IconCreatorWindow::SizeBoxClicked() {
  const bool custom = sizeBoxes_[kCustomSizeIndex].IsChecked();
  for (HWND control : {customWidth_.Handle(), customHeight_.Handle(), squareButton_.Handle()}) {
    EnableWindow(control, custom);
  }
  UpdateNext();
}

void IconCreatorWindow::CustomSizeChanged() {
  if (!squareButton_.IsChecked()) return;
  // The height follows the width; typing into the height puts the width back.
  const std::wstring width = customWidth_.Text();
  if (customHeight_.Text() != width) customHeight_.SetText(width);
}

void IconCreatorWindow::PickOutput() {
  FileDialogRequest request;
  request.owner = Handle();
  request.filter = kIconFilter;
  request.filterIndex = 1;
  request.fileName = outputBox_.Text();
  request.defaultExtension = L"ico";
  // No overwrite question here: writing asks what becomes of an existing
  // icon, whether its name was chosen or typed.
  request.flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  const FileDialogResult chosen = Prompts().SaveFile(request);
  if (!chosen.confirmed) return;
  outputBox_.SetText(chosen.fileName);  // Next follows through the box's change
}

// ---- Pages ------------------------------------------------------------------

void IconCreatorWindow::ShowPage(int page) {
  page_ = page;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    ShowWindow(pages_[i].Handle(), static_cast<int>(i) == page ? SW_SHOW : SW_HIDE);
  }
  // Everything of the page anew, the insides of its frames too: nothing of
  // the page it replaces stays on the screen.
  RedrawWindow(pages_[static_cast<std::size_t>(page)].Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  UpdateNext();
  UpdateRestore();
  FocusFirstOnPage();
}

void IconCreatorWindow::FocusFirstOnPage() {
  HWND page = pages_[static_cast<std::size_t>(page_)].Handle();
  HWND first = GetNextDlgTabItem(page, nullptr, FALSE);
  if (first && IsChild(page, first) && IsWindowEnabled(first) && IsWindowVisible(first)) {
    wchar_t kind[16] = {};
    GetClassNameW(first, kind, static_cast<int>(std::size(kind)));
    if (_wcsicmp(kind, WC_EDITW) == 0) {
      FocusAndSelectAll(first);  // as Tab enters a text box
    } else {
      SetFocus(first);
    }
  } else if (HWND any = GetNextDlgTabItem(Handle(), nullptr, FALSE)) {
    SetFocus(any);  // nothing to reach on the page yet: the buttons below it
  }
  // The default frame is on the button Enter presses.
  const bool nextIsDefault = page_ < 2;
  SendMessageW(nextButton_.Handle(), BM_SETSTYLE, nextIsDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  SendMessageW(closeButton_.Handle(), BM_SETSTYLE, nextIsDefault ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON, TRUE);
}

std::wstring IconCreatorWindow::MissingOnPage() const {
  if (page_ == 0) return HasWorkingPicture() ? L"" : L"Choose a source picture to go on.";
  if (page_ != 1) return {};
  std::wstring missing;
  if (!AnySizeChecked()) missing = L"Tick at least one icon size.";
  if (!HasOutputFile())
    missing += std::wstring(missing.empty() ? L"" : L" ") + L"Type or choose the icon file to write.";
  return missing;
}

void IconCreatorWindow::UpdateNext() {
  const std::wstring missing = MissingOnPage();
  nextButton_.Enable(page_ < 2 && missing.empty());
  SetWindowTextW(pictureStatus_, page_ == 0 ? missing.c_str() : L"");
  SetWindowTextW(sizesStatus_, page_ == 1 ? missing.c_str() : L"");
}

void IconCreatorWindow::Next() {
  if (page_ == 0) {
    backButton_.Enable(true);
    closeButton_.SetCaption(kCancelCaption);
    ShowPage(1);
  } else if (page_ == 1) {
    WriteIcon();
  }
}

void IconCreatorWindow::WriteIcon() {
  const IconSizeChoice choice = SizeChoice();
  if (!ChosenSizes(choice)) {
    // Sizes an icon cannot hold: page 1 stays so that the user can mend them.
    ShowMessage(Handle(), Widen(kCustomSizeRefused), kAppTitle, PromptIcon::Error);
    FocusAndSelectAll(customWidth_.Handle());
    return;
  }
  const std::filesystem::path output(outputBox_.Text());
  const std::optional<ExistingIcon> existing = AskAboutExistingFile(output);
  if (!existing) {
    FocusAndSelectAll(outputBox_.Handle());
    return;
  }
  if (IsReadOnlyFile(output)) {
    // Replacing it would take its read-only mark away with it.
    ShowMessage(Handle(), output.wstring() + L" is read-only, so the icon was not written to it.\r\n" + kReadOnlyAdvice,
                kAppTitle, PromptIcon::Error);
    FocusAndSelectAll(outputBox_.Handle());
    return;
  }
  backButton_.Enable(true);
  startOverButton_.Enable(false);
  closeButton_.SetCaption(kFinishedCaption);
  ShowPage(2);
  SetWindowTextW(resultText_, kCreatingIcon);
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  {
    WaitCursor wait;
    const WriteIconResult result = pipeline_->WriteIconFile(output, choice, *existing);
    SetWindowTextW(resultText_, Widen(result.message).c_str());
  }
  startOverButton_.Enable(true);
  FocusFirstOnPage();
}

std::optional<ExistingIcon> IconCreatorWindow::AskAboutExistingFile(const std::filesystem::path& output) const {
  if (!FileExists(output)) return ExistingIcon::AddTo;
  const std::wstring question =
      output.wstring() +
      L" already exists.\r\n\r\n"
      L"Yes: add the chosen sizes to the icon in it. Sizes it has already are replaced, its other sizes stay.\r\n"
      L"No: replace the file with a new icon of only the chosen sizes.\r\n"
      L"Cancel: write nothing.";
  switch (ShowMessage(Handle(), question, kAppTitle, PromptIcon::Question, PromptButtons::YesNoCancel)) {
    case PromptAnswer::Yes: return ExistingIcon::AddTo;
    case PromptAnswer::No: return ExistingIcon::Replace;
    default: return std::nullopt;
  }
}

void IconCreatorWindow::Back() {
  if (page_ == 2) {
    backButton_.Enable(true);
    ShowPage(1);
  } else if (page_ == 1) {
    backButton_.Enable(false);
    ShowPage(0);
  }
}

void IconCreatorWindow::StartOver() {
  Back();
  Back();
  // Back at the beginning, the close button says what it said then.
  closeButton_.SetCaption(kCloseCaption);
}

// ---- Crop editor ------------------------------------------------------------

bool IconCreatorWindow::CropEditorOpen() const { return IsWindowVisible(cropEditor_.Handle()) != FALSE; }

void IconCreatorWindow::ShowWizard(bool shown) {
  const int command = shown ? SW_SHOW : SW_HIDE;
  for (HWND control : {banner_.Handle(), dividingLine_, restoreButton_.Handle(), backButton_.Handle(),
                       nextButton_.Handle(), closeButton_.Handle()}) {
    ShowWindow(control, command);
  }
  ShowWindow(pages_[static_cast<std::size_t>(page_)].Handle(), command);
}

void IconCreatorWindow::OpenCropEditor() {
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  if (!CropEditorOpen()) focusBeforeCrop_ = GetFocus();
  ShowWizard(false);
  MoveControl(cropEditor_.Handle(), TwipsRect(0, 0, 9555 - 200, 7095 - 1500));
  cropSquareBox_.SetChecked(false);
  cropEditor_.SetSquare(false);
  for (HWND part : {cropEditor_.Handle(), cropGuide_.Handle(), cropBar_.Handle()}) {
    SetWindowPos(part, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  }
  cropEditor_.Refresh();
  SetFocus(cropEditor_.Handle());
}

void IconCreatorWindow::ShowCropMarked(const wchar_t* note) {
  std::wstring text;
  if (note) {
    text = note;
  } else if (const auto marked = editor_.Selection()) {
    text = L"Marked: " + std::to_wstring(marked->width) + L" x " + std::to_wstring(marked->height) + L" pixels";
  } else {
    text = kCropNothingMarked;
  }
  SetWindowTextW(cropMarked_, text.c_str());
}

void IconCreatorWindow::CloseCropEditor() {
  ShowWindow(cropEditor_.Handle(), SW_HIDE);
  MoveControl(cropEditor_.Handle(), TwipsRect(0, 0, 1, 1));
  ShowWindow(cropBar_.Handle(), SW_HIDE);
  ShowWindow(cropGuide_.Handle(), SW_HIDE);
  ShowWizard(true);
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  // Back where the user was: the tool that opened the editor, say.
  HWND back = std::exchange(focusBeforeCrop_, nullptr);
  if (back && IsWindow(back) && IsWindowVisible(back) && IsWindowEnabled(back)) {
    SetFocus(back);
  } else {
    FocusFirstOnPage();
  }
}

void IconCreatorWindow::CropRestore() {
  // The source file again, without the edits made since.
  if (!OpenPicture(sourceBox_.Text())) {
    CropFailed();
    return;
  }
  edited_ = true;  // the source may differ from the restore copy, a crop of it
  cropEditor_.Refresh();
}

void IconCreatorWindow::CropExport() {
  if (!editor_.CropToSelection()) {
    // Nothing to cut: the editor stays, and says so.
    ShowCropMarked(kCropExportNeedsMark);
    SetFocus(cropEditor_.Handle());
    return;
  }
  editor_.EndSelection();
  CloseCropEditor();
  edited_ = false;
  UpdateRestore();
  SavePicture(true);  // the cut picture is the working picture and the new restore copy
  ReloadWorkingPicture();
}

void IconCreatorWindow::CropClose() {
  editor_.EndSelection();
  CloseCropEditor();
  // The picture the editor showed (restored, perhaps) is the one the icon is made of.
  SavePicture(false);
  ReloadWorkingPicture();
}

void IconCreatorWindow::CropFailed() {
  WaitCursor wait;
  editor_.EndSelection();
  CloseCropEditor();
  edited_ = false;
  UpdateRestore();
  SavePicture(true);
  ReloadWorkingPicture();
}

}  // namespace quenby::creator
