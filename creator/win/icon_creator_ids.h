#pragma once
// The icon creator window's control identifiers, for the window and for tests
// that drive the shipped program.
#include <windows.h>

namespace quenby::creator {

// Control identifiers (unique across the pages, so tests find any control by id).
enum CreatorControl : int {
  kCloseButton = IDCANCEL,  // Esc presses it
  kBanner = 100,
  kRestoreButton,
  kBackButton,
  kNextButton,
  kCropEditor,
  kCropBar,
  kCropButtonFirst,  // the crop editor's 恢复, 导出, 关闭
  kPageFirst = 110,
  kSourceLabel = 120,
  kSourceAdvice,
  kSourceBox,
  kBrowseSourceButton,
  kTransparencyGroup,
  kTransparentColourLabel,
  kTransparentColourSwatch,
  kPickColourButton,
  kPreviewFrame,
  kPreview,
  kBrightnessLabel,
  kBrightness,
  kContrastLabel,
  kContrast,
  kToolsGroup,
  kToolHighlight,
  kPictureStatus,
  kKeyColourBox,
  kToolFirst = 140,
  kColourGroup = 150,
  kColourNote,
  kSizesGroup,
  kSizeBoxFirst = 160,
  kCustomSizeLabel = 170,
  kCustomWidth,
  kCustomHeight,
  kSquareButton,
  kOutputLabel,
  kOutputBox,
  kBrowseOutputButton,
  kSizesStatus,
  kResultText = 180,
  kStartOverButton,
  kCropGuide = 190,  // below the crop editor: what to do, what is marked, the square option
  kCropHint,
  kCropMarked,
  kCropSquareBox,
  kDividingLine,
};

}  // namespace quenby::creator
