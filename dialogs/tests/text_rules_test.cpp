// The text, flag and geometry rules shared by the dialog classes.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/core/dialog_errors.h"
#include "dialogs/core/dialog_flags.h"
#include "dialogs/core/dialog_geometry.h"
#include "dialogs/core/filter_text.h"
#include "dialogs/core/result_text.h"

namespace quenby::dialogs {
namespace {

using namespace std::string_literals;

// Every bar becomes a zero, and a colon does too under BarsAndColons, so "Note: icons" splits
// there and the second piece keeps its leading blank. An empty filter still gives the two closing
// zeros.
TEST(DialogFilterText, ReplacesSeparatorsAndEndsWithTwoZeros) {
  struct Case {
    std::string filter;
    FilterSeparators separators;
    // Needs the s suffix: a plain literal converted to std::string would stop at its first
    // embedded zero.
    std::string expected;
  } cases[] = {
      {"Icon Files (*.ICO)|*.ICO|All Files (*.*)|*.*", FilterSeparators::BarsAndColons,
       "Icon Files (*.ICO)\0*.ICO\0All Files (*.*)\0*.*\0\0"s},
      {"Note: icons|*.ico", FilterSeparators::BarsAndColons, "Note\0 icons\0*.ico\0\0"s},
      {"Note: icons|*.ico", FilterSeparators::BarsOnly, "Note: icons\0*.ico\0\0"s},
      {"图标 (*.ico)|*.ico", FilterSeparators::BarsOnly, "图标 (*.ico)\0*.ico\0\0"s},
      {"", FilterSeparators::BarsOnly, "\0\0"s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DialogFilterText(c.filter, c.separators), c.expected) << c.filter;
  }
}

// The index counts from 1 and steps over pairs, so entry 2 is the third and fourth piece of the
// converted text. With two pairs, 3, 0 and -1 all fall outside and give an empty string.
TEST(ChosenFilterEntry, PicksTheNumberedDescriptionAndPattern) {
  const std::string converted =
      DialogFilterText("Icon Files (*.ICO)|*.ICO|All Files (*.*)|*.*", FilterSeparators::BarsAndColons);
  struct Case {
    int index;
    std::string expected;
  } cases[] = {
      {1, "Icon Files (*.ICO)\0*.ICO"s}, {2, "All Files (*.*)\0*.*"s}, {3, ""}, {0, ""}, {-1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ChosenFilterEntry(converted, c.index), c.expected) << c.index;
  // A text with no pieces has no entry 1 either, so the result is empty.
  EXPECT_EQ(ChosenFilterEntry("", 1), "");
  // A text without the closing zeros still gives its last entry.
  EXPECT_EQ(ChosenFilterEntry("A\0*.a\0B\0*.b"s, 2), "B\0*.b"s);
  // A colon split moves later entries, exactly as the dialog sees them.
  EXPECT_EQ(ChosenFilterEntry(DialogFilterText("X: y|*.x|Z|*.z", FilterSeparators::BarsAndColons), 1), "X\0 y"s);
}

// Whatever follows the first zero is ignored, be it garbage, blanks or a second name, and a buffer
// that starts with a zero is empty even when a path follows. A buffer without a zero is taken
// whole.
TEST(ResultBufferText, CutsAtTheFirstZeroAndTreatsBlanksAsEmpty) {
  struct Case {
    std::string buffer;
    std::string expected;
  } cases[] = {
      {"", ""},
      {std::string(254, ' '), ""},
      {"   \0\0"s, ""},
      {"\0\0C:\\a.ico\0"s, ""},
      {"C:\\Icons\\a.ico\0\0garbage"s, "C:\\Icons\\a.ico"},
      {"C:\\Icons\\a.ico\0  b.ico\0\0"s, "C:\\Icons\\a.ico"},
      {"a.ico\0"s + std::string(240, ' '), "a.ico"},
      {"C:\\Icons\\a.ico", "C:\\Icons\\a.ico"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResultBufferText(c.buffer), c.expected);
}

// The cut comes after the last backslash, so "C:\a.ico" gives the root "C:\" and not the bare
// drive "C:". A name without a backslash has no folder and gives an empty string.
TEST(FolderOfPath, KeepsTheTrailingBackslash) {
  EXPECT_EQ(FolderOfPath("C:\\Icons\\a.ico"), "C:\\Icons\\");
  EXPECT_EQ(FolderOfPath("C:\\a.ico"), "C:\\");
  EXPECT_EQ(FolderOfPath("\\\\server\\share\\图标.ico"), "\\\\server\\share\\");
  EXPECT_EQ(FolderOfPath("a.ico"), "");
}

// Length is counted in characters, not bytes: two Chinese characters pass although they take six
// bytes in UTF-8, and four are too many, as with "jpeg". In "C:\a.b\c" three characters follow the
// full stop, but one is a separator, so the full stop belongs to a folder. A bare ".ico" gives
// nothing, outer blanks are dropped and the letter case is kept.
TEST(ExtensionOfPath, ReportsOneToThreeCharactersAfterTheLastFullStop) {
  struct Case {
    std::string path;
    std::string expected;
  } cases[] = {
      {"C:\\Icons\\a.ico", "ico"},
      {"  C:\\Icons\\a.ICO  ", "ICO"},
      {"C:\\Photos\\b.jpeg", ""},
      {"C:\\Photos\\b.c", "c"},
      {"C:\\Photos\\README", ""},
      {"C:\\Photos\\b.", ""},
      {".ico", ""},
      {"C:\\my.folder\\file", ""},
      {"C:\\a.b\\c", ""},
      {"C:\\a.b/c", ""},
      {"C:\\图\\像.图标", "图标"},
      {"C:\\图\\像.图标文件", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtensionOfPath(c.path), c.expected) << c.path;
}

// The hook and template bits must go because VBGetSaveFileName fills in neither a hook procedure
// nor a template. Other caller bits, such as kOfnExplorer, pass through.
TEST(DialogFlags, SaveDialogDropsHooksAndAddsItsOwnFlags) {
  EXPECT_EQ(SaveDialogFlags(0, false), kOfnHideReadOnly);
  EXPECT_EQ(SaveDialogFlags(0, true), kOfnHideReadOnly | kOfnOverwritePrompt);
  EXPECT_EQ(SaveDialogFlags(kOfnEnableHook | kOfnEnableTemplate | kOfnExplorer, false),
            kOfnExplorer | kOfnHideReadOnly);
}

// The arguments are any colour, full open and full open disabled. 0x101 is any colour (0x100) plus
// the initial RGB bit (1); without any colour, solid colour (0x80) takes its place. 0x87 adds both
// full-open bits, 2 and 4, so neither request cancels the other.
TEST(DialogFlags, ColourDialog) {
  EXPECT_EQ(ChooseColorFlags(true, false, false), 0x101u);
  EXPECT_EQ(ChooseColorFlags(false, false, false), 0x81u);
  EXPECT_EQ(ChooseColorFlags(false, true, true), 0x87u);
}

// The hook bit decides whether there is a hook at all, and the Explorer bit then decides which
// kind. The two procedures are not interchangeable: an Explorer hook gets a child window of the
// dialog, an old-style hook the dialog itself.
TEST(DialogFlags, PreviewDialogHook) {
  const std::uint32_t initial = kOfnExplorer | kOfnLongNames;
  EXPECT_EQ(initial, 0x280000u);
  EXPECT_EQ(HookForFlags(PreviewDialogFlags(initial, false)), FileDialogHook::None);
  EXPECT_EQ(HookForFlags(PreviewDialogFlags(initial, true)), FileDialogHook::Explorer);
  EXPECT_EQ(HookForFlags(initial | kOfnEnableHook), FileDialogHook::Explorer);
  EXPECT_EQ(HookForFlags(PreviewDialogFlags(kOfnLongNames, true)), FileDialogHook::OldStyle);
}

// Asking for file-system folders sets two bits, 1 and 8, hence 9. The edit box adds 0x10 and the
// new interface 0x40, making 0x59. In 0x24 the validation bit 0x20 is set although no edit box was
// asked for.
TEST(DialogFlags, FolderBrowser) {
  EXPECT_EQ(BrowseFlags({}), 0u);
  EXPECT_EQ(BrowseFlags({.fileSystemOnly = true}), 9u);
  EXPECT_EQ(BrowseFlags({.editBox = true, .fileSystemOnly = true, .useNewUI = true}), 0x59u);
  EXPECT_EQ(BrowseFlags({.statusText = true, .validateEditBox = true}), 0x24u);
}

// Odd sizes come out as if screen and window were halved separately: 640 - 300 = 340 for a width
// of 601. A window larger than the screen gets a negative origin, so it overhangs both sides
// equally.
TEST(DialogGeometry, CentresOnTheScreen) {
  EXPECT_EQ(CentredOrigin(1280, 1024, 600, 400), (Point{340, 312}));
  EXPECT_EQ(CentredOrigin(1280, 1024, 601, 401), (Point{340, 312}));
  EXPECT_EQ(CentredOrigin(800, 600, 1000, 700), (Point{-100, -50}));
}

// The import dialog of the icon library (its preview is the library's list,
// 332 pixels at 96 DPI) at 96 and 144 DPI on 1280 x 1024 and 1366 x 768: the
// preview sits below the dialog's lowest control, and gives up height only
// where the grown dialog would be taller than the work area.
TEST(DialogGeometry, PreviewSitsBelowTheControlsAndTheDialogFitsTheWorkArea) {
  struct Case {
    // At 144 DPI the preview starts 12 pixels below the controls, at 492, with a margin of 8. At
    // its full 498 pixels the dialog would grow by 492 + 498 + 8 - 495 = 503, to 1043; on a work
    // area of 1024 the preview therefore loses 19 pixels.
    int clientWidth, clientHeight, controlsBottom, previewHeight, dialogHeight, workHeight, dpi;
    Bounds preview;
    int grow;
  } cases[] = {
      {560, 330, 320, 332, 360, 1024, 96, {5, 328, 550, 332}, 335},   // 1280 x 1024: fits whole
      {560, 330, 320, 332, 360, 768, 96, {5, 328, 550, 332}, 335},    // 1366 x 768: fits whole
      {840, 495, 480, 498, 540, 1024, 144, {8, 492, 824, 479}, 484},  // 1280 x 1024: 19 pixels less
      {840, 495, 480, 498, 540, 768, 144, {8, 492, 824, 223}, 228},   // 1366 x 768: 275 pixels less
      {840, 495, 480, 498, 700, 600, 144, {8, 492, 824, 96}, 101},    // no room at all: a minimum stays
      {840, 495, 480, 40, 700, 600, 144, {8, 492, 824, 40}, 45},      // a preview smaller than that keeps its size
  };
  for (const Case& c : cases) {
    // The label is a sum: a failure traced as 1168 belongs to the row with work height 1024 and
    // 144 DPI.
    SCOPED_TRACE(c.workHeight + c.dpi);
    const PreviewPlace place = PlacePreview(c.clientWidth, c.clientHeight, c.controlsBottom, c.previewHeight,
                                            c.dialogHeight, c.workHeight, c.dpi);
    EXPECT_EQ(place.preview, c.preview);
    EXPECT_EQ(place.grow, c.grow);
    EXPECT_GT(place.preview.y, c.controlsBottom);
  }
}

// Rectangles are left, top, right, bottom, and the size never changes in these rows. In the
// second, the bottom at 1200 is 176 below the area, so the top moves from 500 to 324. In the
// fourth, the area is 728 high, leaving 14 above a dialog of 700, counted from 40.
TEST(DialogGeometry, GrownDialogIsPlacedInsideTheWorkArea) {
  struct Case {
    ScreenRect dialog, work;
    bool centre;
    ScreenRect placed;
  } cases[] = {
      {{340, 332, 940, 1032}, {0, 0, 1280, 1024}, true, {340, 162, 940, 862}},    // centred again once grown
      {{100, 500, 700, 1200}, {0, 0, 1280, 1024}, false, {100, 324, 700, 1024}},  // lifted just enough
      {{383, 114, 983, 882}, {0, 0, 1366, 768}, true, {383, 0, 983, 768}},        // as tall as the area
      {{0, 0, 600, 700}, {0, 40, 1366, 768}, true, {383, 54, 983, 754}},          // below a taskbar at the top
      {{-50, 700, 550, 1500}, {0, 0, 1366, 768}, false, {0, 0, 600, 800}},        // too tall: its caption shows
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceDialog(c.dialog, c.work, c.centre), c.placed);
}

// The note needs both arguments true; the second alone adds nothing. The path error number is a
// base plus the system's code: 123 is 0x7B, and 0x80047148 + 0x7B = 0x800471C3, which is negative
// as a signed number.
TEST(DialogErrors, DescriptionsAndNumbers) {
  EXPECT_EQ(ComponentFailureDescription(false, true), "PreviewFileDialog component failure");
  EXPECT_EQ(ComponentFailureDescription(true, false), "PreviewFileDialog component failure\r\n");
  EXPECT_EQ(ComponentFailureDescription(true, true),
            "PreviewFileDialog component failure\r\n\r\n"
            "Note: Make sure the preview object has a valid window handle(HWND)");
  EXPECT_EQ(BrowsePathErrorNumber(0), static_cast<std::int32_t>(0x80047148u));
  EXPECT_EQ(BrowsePathErrorNumber(123), static_cast<std::int32_t>(0x800471C3u));
  EXPECT_EQ(InvalidPathStatus("Q:\\nowhere"), "Path invalid: Q:\\nowhere");
}

}  // namespace
}  // namespace quenby::dialogs
