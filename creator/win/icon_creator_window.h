#pragma once
// IconCreatorWindow: the icon creator's three-page wizard. Page 0 picks and
// edits the source picture and its transparency colour, page 1 the icon sizes
// and the output file, page 2 reports the result. The picture lives in a
// PictureEditor; every change is saved to the working picture, from which the
// pipeline rebuilds the source bitmap and the preview.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "creator/win/colour_swatch.h"
#include "creator/win/highlight_frame.h"
#include "creator/win/icon_creator_ids.h"
#include "creator/win/icon_creator_pipeline.h"
#include "creator/win/preview_box.h"
#include "creator/win/resource_picture.h"
#include "platform/win/wizard_page.h"
#include "imaging/core/picture_editor.h"
#include "creator/core/icon_sizes.h"
#include "imaging/win/crop_editor.h"
#include "platform/win/controls.h"
#include "platform/win/window.h"

namespace quenby::creator {

inline constexpr int kToolCount = 10;
inline constexpr int kCropTool = 6;
// The crop editor's button bar: at left 3720, top 6360 twips, over the Back
// and Next buttons while the editor is open.
inline constexpr Rect96 kCropBarRect = TwipsRect(3720, 6360, 4440, 600);
// The sliders run from -kSliderReach to kSliderReach; 0 is no change.
inline constexpr int kSliderReach = imaging::kAdjustmentRange;

class IconCreatorWindow : public Window {
 public:
  IconCreatorWindow();
  ~IconCreatorWindow() override;

  // Reloads the working picture into the source bitmap and the preview.
  void ReloadWorkingPicture();
  // Both sliders back to 0.
  void ResetSliders();

  // Any control of the window or its pages, by identifier, for tests.
  HWND Item(int id) const;
  int Page() const { return page_; }
  const imaging::PictureEditor& Editor() const { return editor_; }
  const IconCreatorPipeline& Pipeline() const { return *pipeline_; }
  bool CropEditorOpen() const;

 protected:
  WindowClass Class() const override { return {L"Quenby.AlphaIconCreator"}; }
  WindowOptions Options() const override;
  void OnCreate() override;
  void OnLayout() override;
  void OnDpiChanged() override;
  void OnDestroy() override;
  bool OnCommand(int id, int code, HWND control) override;
  bool OnScroll(int bar, int code, HWND control) override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Building the controls (icon_creator_layout.cpp).
  void AddFrameControls();
  void AddPicturePage();
  void AddSizesPage();
  void AddResultPage();
  void AddCropGuide();
  void AddTools();
  void AddToolTips();

  // Page 0.
  void PickInput();
  void PickColour();
  void KeyColourClicked();
  void ApplySlider(HWND slider);
  void ApplyTool(int index);
  void Restore();
  // Restore is there to press only where it has something to bring back.
  void UpdateRestore();
  void MoveHighlightTo(int tool);
  // Next, enabled when the page shown is complete; the page's status line
  // says what is missing when it is not.
  void UpdateNext();
  std::wstring MissingOnPage() const;
  // Page 1.
  void SizeBoxClicked();
  void CustomSizeChanged();
  void PickOutput();
  // Pages.
  void ShowPage(int page);
  void Next();
  void Back();
  void StartOver();
  void WriteIcon();
  // Whether to add the sizes to the icon in an existing output file or to
  // replace the file; nothing when the user would rather not write.
  std::optional<ExistingIcon> AskAboutExistingFile(const std::filesystem::path& output) const;
  // The keyboard goes on with the page shown, from its first control.
  void FocusFirstOnPage();
  // The button Enter presses: the focused one, or the page's own.
  int DefaultButton() const;
  // Crop editor.
  void OpenCropEditor();
  void CloseCropEditor();
  void CropRestore();
  void CropExport();
  void CropClose();
  void CropFailed();
  // The wizard's own controls make way while the crop editor is open, so
  // that its keys (Esc, its access keys) reach the editor and not the wizard.
  void ShowWizard(bool shown);
  void ShowCropMarked(const wchar_t* note = nullptr);

  // Opens a picture file into the editor; false, after telling the user why,
  // when it cannot be read (the editor keeps what it held).
  bool OpenPicture(const std::filesystem::path& path);
  // The editor's picture as the working picture (and, when asked, as the
  // restore copy too).
  void SavePicture(bool alsoRestoreCopy);
  bool HasSourcePicture() const;
  bool HasWorkingPicture() const;
  bool HasOutputFile() const;
  IconSizeChoice SizeChoice() const;
  bool AnySizeChecked() const;

  imaging::PictureEditor editor_;
  std::unique_ptr<IconCreatorPipeline> pipeline_;
  int page_ = 0;
  std::array<int, 2> sliderPositions_{};  // brightness, contrast as last applied
  std::array<COLORREF, 16> customColours_{};
  std::optional<bool> keyTopLeft_;  // the user's word on the colour key, for the picture opened
  bool edited_ = false;             // the working picture differs from the restore copy
  HWND focusBeforeCrop_ = nullptr;

  // The controls, as they are made (icon_creator_layout.cpp).
  ButtonControl restoreButton_;
  ButtonControl backButton_;
  ButtonControl nextButton_;
  ButtonControl closeButton_;
  EditControl sourceBox_;
  ButtonControl keyColourBox_;
  TrackbarControl brightness_;
  TrackbarControl contrast_;
  std::array<ButtonControl, kIconSizeTable.size()> sizeBoxes_;  // by check index
  EditControl customWidth_;
  EditControl customHeight_;
  ButtonControl squareButton_;
  EditControl outputBox_;
  HWND resultText_ = nullptr;
  HWND toolsGroup_ = nullptr;
  HWND pictureStatus_ = nullptr;
  HWND sizesStatus_ = nullptr;
  HWND dividingLine_ = nullptr;
  HWND cropMarked_ = nullptr;
  ButtonControl cropSquareBox_;
  ButtonControl startOverButton_;
  ResourcePicture banner_;
  std::array<WizardPage, 3> pages_;
  WizardPage cropBar_;
  WizardPage cropGuide_;
  imaging::CropEditor cropEditor_;
  PreviewBox preview_;
  ColourSwatch transparentColour_;
  HighlightFrame toolHighlight_;
  std::array<std::unique_ptr<ResourcePicture>, kToolCount> tools_;
  WindowHandle toolTips_;
};

}  // namespace quenby::creator
