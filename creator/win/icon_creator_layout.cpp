// The controls of the icon creator window and their places, in twips as the
// window was designed; the window layer scales them for any DPI.
#include <windows.h>
#include <commctrl.h>

#include "creator/core/icon_sizes.h"
#include "creator/win/icon_creator_window.h"
#include "creator/win/icon_creator_texts.h"
#include "creator/win/creator_picture_ids.h"
#include "creator/win/group_box_inside.h"
#include "platform/win/controls.h"
#include "platform/win/text.h"

namespace quenby::creator {
namespace {

constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX;
// Clipped, so that buttons under the crop editor's bar never paint over it.
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_CLIPSIBLINGS;
constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD kGroup = BS_GROUPBOX | WS_CLIPSIBLINGS;

// The tool pictures: two rows of five, 24 pixels square, 50 pixels apart.
constexpr int kToolSide = 360;
Rect96 ToolRect(int index) { return TwipsRect(3720 + index % 5 * 750, 3900 + index / 5 * 540, kToolSide, kToolSide); }

constexpr const wchar_t* kToolTips[kToolCount] = {L"90",      L"180",  L"-90",  L"水平翻转", L"垂直翻转",
                                                  L"3D 按钮", L"裁剪", L"锐化", L"模糊",     L"黑白"};
// The tools' names for screen readers: what each does.
constexpr const wchar_t* kToolNames[kToolCount] = {
    L"向右旋转 90 度", L"旋转 180 度", L"向左旋转 90 度", L"水平翻转", L"垂直翻转",
    L"3D 按钮",        L"裁剪",        L"锐化",           L"模糊",     L"黑白"};
// The tools' names for the keyboard: the digits in their order, which no other
// control of the window takes.
constexpr const wchar_t* kToolCaptions[kToolCount] = {L"90 (&1)",       L"180 (&2)",     L"-90 (&3)",  L"水平翻转 (&4)",
                                                      L"垂直翻转 (&5)", L"3D 按钮 (&6)", L"裁剪 (&7)", L"锐化 (&8)",
                                                      L"模糊 (&9)",     L"黑白 (&0)"};

// Where each check box of the size table sits: two columns of four standard
// sizes, the custom size heading the third column.
Rect96 SizeBoxRect(int checkIndex) {
  if (checkIndex == kCustomSizeIndex) return TwipsRect(3840, 1620, 1800, 330);
  if (checkIndex == kLargestSizeIndex) return TwipsRect(2040, 3300, 1500, 330);  // below 128 x 128
  const int order = checkIndex < kCustomSizeIndex ? checkIndex : checkIndex - 1;
  return TwipsRect(360 + order / 4 * 1680, 1620 + order % 4 * 420, 1500, 330);
}

void SendToBack(HWND control) {
  SetWindowPos(control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

void IconCreatorWindow::AddFrameControls() {
  banner_.Create(*this, TwipsRect(0, 0, 1800, 7095), kBanner);
  dividingLine_ = AddControl(WC_STATICW, L"", SS_ETCHEDHORZ, TwipsRect(1920, 6270, 7515, 30), kDividingLine);
  // The pages before the buttons below them: Tab reaches a page's controls first.
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    pages_[i].Create(*this, TwipsRect(1920, 120, 7515, 6000), kPageFirst + static_cast<int>(i));
  }
  restoreButton_ = ButtonControl(
      AddControl(WC_BUTTONW, L"恢复(&R)", kButton | WS_DISABLED, TwipsRect(2040, 6480, 1125, 375), kRestoreButton));
  backButton_ = ButtonControl(
      AddControl(WC_BUTTONW, L"上一步(&B)", kButton | WS_DISABLED, TwipsRect(5460, 6480, 1125, 375), kBackButton));
  nextButton_ = ButtonControl(AddControl(WC_BUTTONW, L"下一步(&N)", kButton | BS_DEFPUSHBUTTON | WS_DISABLED,
                                         TwipsRect(6690, 6480, 1125, 375), kNextButton));
  closeButton_ =
      ButtonControl(AddControl(WC_BUTTONW, kCloseCaption, kButton, TwipsRect(8220, 6480, 1125, 375), kCloseButton));

  // The crop editor waits hidden in the corner until it is opened.
  cropEditor_.Create(*this, TwipsRect(0, 0, 135, 135), kCropEditor);
  ShowWindow(cropEditor_.Handle(), SW_HIDE);
  AddCropGuide();
  cropBar_.Create(*this, kCropBarRect, kCropBar);
  const wchar_t* cropButtons[] = {L"恢复(&R)", L"导出(&E)", L"关闭(&C)"};
  for (int i = 0; i < 3; ++i) {
    cropBar_.AddControl(WC_BUTTONW, cropButtons[i], kButton | (i == 1 ? BS_DEFPUSHBUTTON : 0),
                        TwipsRect(i * 1215, 120, 1125, 375), kCropButtonFirst + i);
  }
  ShowWindow(cropBar_.Handle(), SW_HIDE);
}

void IconCreatorWindow::AddPicturePage() {
  WizardPage& page = pages_[0];
  page.AddControl(WC_STATICW, L"原始图片:", kLabel, TwipsRect(120, 120, 1200, 255), kSourceLabel);
  page.AddControl(WC_STATICW, L"我们建议您的原图最好为400X400像素大小.", kLabel, TwipsRect(1320, 120, 6000, 255),
                  kSourceAdvice);
  sourceBox_ =
      EditControl(page.AddControl(WC_EDITW, L"", kEdit, TwipsRect(120, 420, 5880, 330), kSourceBox, WS_EX_CLIENTEDGE));
  page.AddControl(WC_BUTTONW, kBrowseCaption, kButton, TwipsRect(6120, 405, 1275, 360), kBrowseSourceButton);

  const HWND transparencyGroup =
      page.AddControl(WC_BUTTONW, L"自动处理透明", kGroup, TwipsRect(120, 900, 7275, 840), kTransparencyGroup);
  page.AddControl(WC_STATICW, L"请指定需要透明的颜色", kLabel, TwipsRect(360, 1290, 2700, 255),
                  kTransparentColourLabel);
  transparentColour_.Create(page, TwipsRect(3120, 1215, 600, 360), kTransparentColourSwatch);
  page.AddControl(WC_BUTTONW, L"获取(&P)...", kButton, TwipsRect(3840, 1215, 1275, 360), kPickColourButton);
  keyColourBox_ = ButtonControl(
      page.AddControl(WC_BUTTONW, kKeyColourCaption, kCheckBox, TwipsRect(5280, 1230, 2040, 330), kKeyColourBox));

  page.AddControl(WC_STATICW, L"", SS_ETCHEDFRAME, TwipsRect(120, 1860, 3060, 3060), kPreviewFrame);
  preview_.Create(page, TwipsRect(150, 1890, 3000, 3000), kPreview);

  page.AddControl(WC_STATICW, L"亮度", kLabel, TwipsRect(3420, 1860, 1200, 255), kBrightnessLabel);
  brightness_ = TrackbarControl(page.AddControl(TRACKBAR_CLASSW, L"", TBS_HORZ | TBS_NOTICKS | WS_TABSTOP,
                                                TwipsRect(3420, 2130, 3975, 450), kBrightness));
  page.AddControl(WC_STATICW, L"对比度", kLabel, TwipsRect(3420, 2700, 1200, 255), kContrastLabel);
  contrast_ = TrackbarControl(page.AddControl(TRACKBAR_CLASSW, L"", TBS_HORZ | TBS_NOTICKS | WS_TABSTOP,
                                              TwipsRect(3420, 2970, 3975, 450), kContrast));
  for (const TrackbarControl& slider : {brightness_, contrast_}) {
    slider.SetRange(-kSliderReach, kSliderReach);
    // A trackbar places its thumb only when the position moves: a position
    // of 0 kept through the change of range would leave it at the far left.
    slider.SetPosition(kSliderReach);
    slider.SetPosition(0);
  }

  toolsGroup_ = page.AddControl(WC_BUTTONW, L"辅助工具", kGroup, TwipsRect(3420, 3540, 3975, 1380), kToolsGroup);
  AddTools();
  pictureStatus_ = page.AddControl(WC_STATICW, L"", kLabel, TwipsRect(120, 5040, 7275, 510), kPictureStatus);
  // The frames lie under everything of the page, and clip what lies in them,
  // so that painting a frame never wipes out the controls inside it.
  for (HWND group : {transparencyGroup, toolsGroup_}) {
    SendToBack(group);
    FillGroupBoxInside(group);
  }
}

void IconCreatorWindow::AddTools() {
  WizardPage& page = pages_[0];
  for (int i = 0; i < kToolCount; ++i) {
    tools_[i] = std::make_unique<ResourcePicture>(IDB_CREATOR_TOOL_0 + i, kToolCaptions[i], kToolNames[i]);
    tools_[i]->Create(page, ToolRect(i), kToolFirst + i);
    tools_[i]->onClick = [this, i] { ApplyTool(i); };
    tools_[i]->onHover = [this, i] { MoveHighlightTo(i); };
    tools_[i]->onFocus = [this, i] { MoveHighlightTo(i); };
  }
  // Above the tools, so that its ring shows over the edge of the tool it marks.
  toolHighlight_.Create(page, {}, kToolHighlight);
  MoveHighlightTo(0);
  SetWindowPos(toolHighlight_.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  AddToolTips();
}

void IconCreatorWindow::MoveHighlightTo(int tool) {
  const Rect96 marked = ToolRect(tool);
  const int margin = TwipsToPixels96(10);
  RECT left{};
  GetWindowRect(toolHighlight_.Handle(), &left);
  pages_[0].MoveControl(toolHighlight_.Handle(),
                        {marked.x - margin, marked.y - margin, marked.width + 2 * margin, marked.height + 2 * margin});
  // The frame painted where the ring was: no trail of rings.
  MapWindowPoints(nullptr, toolsGroup_, reinterpret_cast<POINT*>(&left), 2);
  RedrawWindow(toolsGroup_, &left, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void IconCreatorWindow::AddToolTips() {
  toolTips_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr, nullptr, nullptr));
  if (!toolTips_) return;  // the tools work without their tips
  for (int i = 0; i < kToolCount; ++i) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(tools_[i]->Handle());
    tool.lpszText = const_cast<wchar_t*>(kToolTips[i]);
    SendMessageW(toolTips_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void IconCreatorWindow::AddSizesPage() {
  WizardPage& page = pages_[1];
  const HWND colourGroup =
      page.AddControl(WC_BUTTONW, L"图标颜色", kGroup, TwipsRect(120, 60, 7275, 1080), kColourGroup);
  page.AddControl(WC_STATICW, L"Windows XP 32位透明色,图标将可以包含多种尺寸. 生成的图标将自动被Windows调用。", kLabel,
                  TwipsRect(360, 360, 6840, 660), kColourNote);
  const HWND sizesGroup =
      page.AddControl(WC_BUTTONW, L"图标尺寸", kGroup, TwipsRect(120, 1260, 7275, 2700), kSizesGroup);
  for (const IconSizeRow& row : kIconSizeTable) {
    ButtonControl& box = sizeBoxes_[static_cast<std::size_t>(row.checkIndex)];
    box = ButtonControl(page.AddControl(WC_BUTTONW, Widen(row.caption), kCheckBox, SizeBoxRect(row.checkIndex),
                                        kSizeBoxFirst + row.checkIndex));
    box.SetChecked(IconSizeChoice{}.checked[row.checkIndex]);
  }
  page.AddControl(WC_STATICW, L"宽度:             高度:", kLabel, TwipsRect(3840, 2040, 2700, 255), kCustomSizeLabel);
  customWidth_ = EditControl(page.AddControl(WC_EDITW, L"32", kEdit | WS_DISABLED, TwipsRect(3840, 2340, 900, 330),
                                             kCustomWidth, WS_EX_CLIENTEDGE));
  customHeight_ = EditControl(page.AddControl(WC_EDITW, L"32", kEdit | WS_DISABLED, TwipsRect(4830, 2340, 900, 330),
                                              kCustomHeight, WS_EX_CLIENTEDGE));
  squareButton_ = ButtonControl(page.AddControl(WC_BUTTONW, L"约束比例", kCheckBox | WS_DISABLED,
                                                TwipsRect(3840, 2820, 1800, 330), kSquareButton));
  squareButton_.SetChecked(true);
  page.AddControl(WC_STATICW, L"导出图标 (Windows 图标)", kLabel, TwipsRect(120, 4200, 4500, 255), kOutputLabel);
  outputBox_ =
      EditControl(page.AddControl(WC_EDITW, L"", kEdit, TwipsRect(120, 4500, 5880, 330), kOutputBox, WS_EX_CLIENTEDGE));
  page.AddControl(WC_BUTTONW, kBrowseCaption, kButton, TwipsRect(6120, 4485, 1275, 360), kBrowseOutputButton);
  sizesStatus_ = page.AddControl(WC_STATICW, L"", kLabel, TwipsRect(120, 5040, 7275, 510), kSizesStatus);
  for (HWND group : {colourGroup, sizesGroup}) {
    SendToBack(group);
    FillGroupBoxInside(group);
  }
}

// Below the crop editor while it is open: what to do, what is marked, and
// the square option, beside the editor's buttons.
void IconCreatorWindow::AddCropGuide() {
  cropGuide_.Create(*this, TwipsRect(0, 5595, 9555, 1500), kCropGuide);
  cropGuide_.AddControl(WC_STATICW, kCropHintText, kLabel, TwipsRect(120, 60, 9315, 480), kCropHint);
  cropMarked_ =
      cropGuide_.AddControl(WC_STATICW, kCropNothingMarked, kLabel, TwipsRect(120, 810, 3480, 300), kCropMarked);
  cropSquareBox_ = ButtonControl(cropGuide_.AddControl(WC_BUTTONW, kCropSquareCaption, kCheckBox,
                                                       TwipsRect(120, 1140, 3480, 300), kCropSquareBox));
  ShowWindow(cropGuide_.Handle(), SW_HIDE);
}

void IconCreatorWindow::AddResultPage() {
  WizardPage& page = pages_[2];
  resultText_ = page.AddControl(WC_STATICW, kWrittenOutTo, kLabel, TwipsRect(120, 120, 7275, 1200), kResultText);
  startOverButton_ = ButtonControl(
      page.AddControl(WC_BUTTONW, L"重新开始(&S)", kButton, TwipsRect(120, 1500, 1500, 375), kStartOverButton));
}

}  // namespace quenby::creator
