// The icon library's portable rules: recent files, grid geometry, selection,
// scroll requests, the best image, texts and export.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "library/core/best_image.h"
#include "library/core/grid_geometry.h"
#include "library/core/grid_selection.h"
#include "library/core/icon_export.h"
#include "library/core/library_texts.h"
#include "library/core/recent_files.h"
#include "library/core/scroll_requests.h"
#include "platform/core/error.h"
#include "platform/testing/test_paths.h"

namespace quenby::library {
namespace {

// Short forms of the files that "exist"; any other path has none.
RecentFiles RecentWithShortNames(std::map<std::string, std::string> shortNames) {
  // Either form of a listed file gives its short form; any other path gives nullopt. The
  // comparison is exact, so a path in another letter case counts as unlisted. The map is moved
  // into the lambda and lives as long as the function object.
  return RecentFiles([names = std::move(shortNames)](const std::string& path) -> std::optional<std::string> {
    for (const auto& [longName, shortName] : names) {
      if (path == longName || path == shortName) return shortName;
    }
    return std::nullopt;
  });
}

TEST(RecentFiles, NinthFileDropsTheOldest) {
  RecentFiles recent = RecentWithShortNames({});
  // Eight entries are kept unless MaxCount says otherwise, and item 1 is the newest. The ninth Add
  // pushes out f1, which leaves f9 at 1 and f2 at 8.
  for (int i = 1; i <= 9; ++i) recent.Add("C:\\f" + std::to_string(i) + ".ico");
  EXPECT_EQ(recent.Count(), 8);
  EXPECT_EQ(recent.Path(1), "C:\\f9.ico");
  EXPECT_EQ(recent.Path(8), "C:\\f2.ico");
}

TEST(RecentFiles, SameFileInAnotherFormMovesToTheTopWithItsNewText) {
  RecentFiles recent = RecentWithShortNames({{"C:\\Program Files\\a.dll", "C:\\PROGRA~1\\a.dll"}});
  recent.Add("C:\\Program Files\\a.dll");
  recent.Add("C:\\b.ico");
  recent.Add("C:\\c.ico");
  // The lookup above finds no short form for this spelling, as it compares case exactly. The match
  // has to come from the first entry's short form, which differs from this text in letter case
  // alone.
  recent.Add("C:\\PROGRA~1\\A.DLL");  // short form, other case
  EXPECT_EQ(recent.Count(), 3);
  EXPECT_EQ(recent.Path(1), "C:\\PROGRA~1\\A.DLL");
  EXPECT_EQ(recent.Path(2), "C:\\c.ico");
  EXPECT_EQ(recent.Path(3), "C:\\b.ico");
  recent.Add("c:\\B.ICO");  // no short form: full paths, letter case ignored
  EXPECT_EQ(recent.Count(), 3);
  EXPECT_EQ(recent.Path(1), "c:\\B.ICO");
  // The order is now B.ICO, A.DLL, c.ico, so c.ico is item 3. Positions start at 1, which leaves 0
  // free to mean "not in the list".
  EXPECT_EQ(recent.ItemIndex("C:\\c.ico"), 3);
  EXPECT_EQ(recent.ItemIndex("C:\\d.ico"), 0);
}

TEST(RecentFiles, NewestAgainKeepsTheOrder) {
  RecentFiles recent = RecentWithShortNames({});
  recent.Add("C:\\a.ico");
  recent.Add("C:\\b.ico");
  recent.Add("C:\\b.ico");
  EXPECT_EQ(recent.Count(), 2);
  EXPECT_EQ(recent.Path(1), "C:\\b.ico");
  EXPECT_EQ(recent.Path(2), "C:\\a.ico");
}

TEST(RecentFiles, FolderAndPathBounds) {
  RecentFiles recent = RecentWithShortNames({});
  // Added last means listed first, so Folder(1) belongs to the third entry here.
  for (const char* entry : {"plain.ico", "C:\\file.ico", "C:\\Icons\\a.ico"}) recent.Add(entry);
  EXPECT_EQ(recent.Folder(1), "C:\\Icons");
  // The folder is the text before the last backslash, without it, so a file at a drive's root
  // gives a bare "C:". A name without a backslash comes back whole.
  EXPECT_EQ(recent.Folder(2), "C:");
  EXPECT_EQ(recent.Folder(3), "plain.ico");
  // Items 4 to 8 are within the capacity but unfilled and give an empty text. Numbers outside 1 to
  // 8 throw instead.
  EXPECT_EQ(recent.Path(4), "");
  EXPECT_EQ(recent.Path(8), "");
  for (int outside : {0, 9}) {
    try {
      (void)recent.Path(outside);
      ADD_FAILURE() << outside;
    } catch (const ObjectError& error) {
      EXPECT_EQ(error.Number(), 9);
    }
  }
}

TEST(RecentFiles, SmallerCapacityCutsTheCount) {
  RecentFiles recent = RecentWithShortNames({});
  for (int i = 1; i <= 5; ++i) recent.Add("C:\\f" + std::to_string(i) + ".ico");
  // The cut drops the oldest entries: f5, f4 and f3 stay. The new limit also holds for the next
  // Add, which pushes out f3 and leaves new, f5, f4.
  recent.MaxCount(3);
  EXPECT_EQ(recent.Count(), 3);
  EXPECT_EQ(recent.Path(3), "C:\\f3.ico");
  recent.Add("C:\\new.ico");
  EXPECT_EQ(recent.Path(1), "C:\\new.ico");
  EXPECT_EQ(recent.Path(3), "C:\\f4.ico");
}

TEST(GridGeometry, CellsScrollAndHits) {
  const std::vector<CellImageSize> images{{16, 16}, {32, 32}, {48, 48}};
  // Each cell is its image height plus the text height of 13 plus 6: 16 gives 35, 32 gives 51, 48
  // gives 67. Each top is the sum of the heights before it, and all three make 153.
  const GridLayout layout = LayoutCells(images, 13);
  EXPECT_EQ(layout.heights, (std::vector<int>{35, 51, 67}));
  EXPECT_EQ(layout.tops, (std::vector<int>{0, 35, 86}));
  EXPECT_EQ(layout.total, 153);
  const VerticalScroll scroll = ScrollFor(layout.total, 120);
  EXPECT_TRUE(scroll.shown);
  // The furthest scroll position shows the last line at the bottom: 153 - 120 = 33. Content
  // exactly as high as the control needs no bar.
  EXPECT_EQ(scroll.maximum, 33);
  EXPECT_EQ(scroll.largeChange, 600);
  EXPECT_FALSE(ScrollFor(153, 153).shown);

  // A cell's top line belongs to no cell, so 35 misses and 36 hits. The last argument is the
  // scroll position, which is added to y before the search; points past the end at 153 give 0.
  EXPECT_EQ(HitCell(layout, 35, 0), 0);  // the top line of cell 2
  EXPECT_EQ(HitCell(layout, 36, 0), 2);
  EXPECT_EQ(HitCell(layout, 0, 0), 0);
  EXPECT_EQ(HitCell(layout, 152, 0), 3);
  EXPECT_EQ(HitCell(layout, 200, 0), 0);
  EXPECT_EQ(HitCell(layout, 5, 33), 2);  // 38 in the layout
}

TEST(GridGeometry, ImagesAreCentredWithTruncation) {
  // Of 153 pixels an image of 32 leaves 121, and the left edge of 59 is one less than the
  // truncated half, 60. For 160 the half of -7 truncates to -3, again less one; rounding down
  // would give -5.
  EXPECT_EQ(ImageLeft(153, 32), 59);
  EXPECT_EQ(ImageLeft(153, 160), -4);
}

// A 256-pixel image in the 196-pixel grid is drawn whole, scaled down; smaller ones at their size.
TEST(GridGeometry, WideImagesAreScaledToTheCell) {
  // An image may use the cell width less 6: 175 leaves 169, and 156 leaves 150, so 300 x 150 is
  // halved to 150 x 75. An image that fits, even exactly, keeps its size. A cell of 6 leaves no
  // room at all, and the image then stays unscaled rather than shrinking to nothing.
  struct Case {
    CellImageSize image;
    int cellWidth;
    CellImageSize drawn;
  } cases[] = {{{256, 256}, 175, {169, 169}}, {{48, 48}, 175, {48, 48}},   {{169, 169}, 175, {169, 169}},
               {{300, 150}, 156, {150, 75}},  {{256, 256}, 6, {256, 256}}, {{256, 256}, 290, {256, 256}}};
  for (const Case& c : cases) {
    const CellImageSize drawn = FitToCell(c.image, c.cellWidth);
    EXPECT_EQ(drawn.width, c.drawn.width) << c.image.width << " in " << c.cellWidth;
    EXPECT_EQ(drawn.height, c.drawn.height) << c.image.width << " in " << c.cellWidth;
  }
}

TEST(GridGeometry, ScrollToShowACell) {
  // Cell 3 (top 86, 48 high, text 13) in a 120-pixel control: bottom 153 - 0.
  EXPECT_EQ(ScrollToShow(86, 48, 13, 0, 120), 33);
  // The cell's top at 0 lies above the scroll position of 33, so the grid scrolls back to that
  // top.
  EXPECT_EQ(ScrollToShow(0, 16, 13, 33, 120), 0);
  // This cell spans 35 to 35 + 32 + 13 + 6 = 86, fully inside the 120 visible pixels, so there is
  // no new position to set.
  EXPECT_EQ(ScrollToShow(35, 32, 13, 0, 120), std::nullopt);
}

// Lists the selected cells in ascending order, whatever order they were selected in.
std::vector<int> SelectedCells(const GridSelection& selection) {
  std::vector<int> cells;
  for (int i = 1; i <= selection.Count(); ++i) {
    if (selection.IsSelected(i)) cells.push_back(i);
  }
  return cells;
}

TEST(GridSelection, MousePresses) {
  GridSelection selection;
  selection.Reset(6);
  selection.Press(2, 0);
  selection.Press(5, kShiftBit);
  EXPECT_EQ(SelectedCells(selection), (std::vector<int>{2, 3, 4, 5}));
  // The range runs from the previous press at 5 back to 3 and replaces the old selection, so cell
  // 2 drops out.
  selection.Press(3, kShiftBit);  // the anchor moved to 5
  EXPECT_EQ(SelectedCells(selection), (std::vector<int>{3, 4, 5}));
  selection.Press(1, kCtrlBit);
  // Ctrl toggles one cell and leaves the others alone. Cell 4 is switched off here and still takes
  // the focus: focus and selection are separate states.
  selection.Press(4, kCtrlBit);
  EXPECT_EQ(SelectedCells(selection), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(selection.Focus(), 4);
  selection.Press(6, 0);
  EXPECT_EQ(SelectedCells(selection), (std::vector<int>{6}));

  // Reset also forgets the focus cell, which the next range would otherwise start from.
  selection.Reset(6);
  selection.Press(3, kShiftBit);  // no focus cell: from cell 1
  EXPECT_EQ(SelectedCells(selection), (std::vector<int>{1, 2, 3}));
}

TEST(GridSelection, Keys) {
  constexpr int kUp = 38, kDown = 40, kSpace = 32;
  GridSelection selection;
  selection.Reset(4);
  EXPECT_FALSE(selection.Key(kSpace, 0));  // no focus cell yet
  EXPECT_FALSE(selection.Key(kUp, 0));
  // Without a focus cell Down goes to cell 1, while Up and Space do nothing. The result tells
  // whether the key had an effect.
  EXPECT_TRUE(selection.Key(kDown, 0));
  EXPECT_EQ(selection.Focus(), 1);
  EXPECT_EQ(SelectedCells(selection), (std::vector<int>{1}));

  selection.Press(4, kCtrlBit);
  // Set moves the focus to its cell as well, whether it selects or unselects. The selection is 1,
  // 2, 4 here, and 2, 4 once the next press has toggled cell 1.
  selection.Set(2, true);
  selection.Press(1, kCtrlBit);  // unselect 1, focus 1
  selection.Set(2, true);        // focus 2
  // Shift with an arrow adds the cell it reaches, 3, and keeps the others.
  EXPECT_TRUE(selection.Key(kDown, kShiftBit));
  EXPECT_EQ(SelectedCells(selection), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(selection.Focus(), 3);
  EXPECT_TRUE(selection.Key(kUp, kCtrlBit | kShiftBit));  // Ctrl first: focus only
  EXPECT_EQ(selection.Focus(), 2);
  EXPECT_EQ(SelectedCells(selection), (std::vector<int>{2, 3, 4}));
  // Space toggles the focus cell, which is 2 after the step before, so 3 and 4 remain.
  EXPECT_TRUE(selection.Key(kSpace, kShiftBit));
  EXPECT_EQ(SelectedCells(selection), (std::vector<int>{3, 4}));
  EXPECT_TRUE(selection.Key(kUp, 0));
  EXPECT_EQ(SelectedCells(selection), (std::vector<int>{1}));
  EXPECT_FALSE(selection.Key(kUp, 0));
  // Cell 4 was not selected any more, so this line serves to put the focus on the last cell. The
  // selection stays at 1, which Invert below turns into 2, 3, 4.
  selection.Set(4, false);
  EXPECT_FALSE(selection.Key(kDown, 0));  // the last cell
  EXPECT_FALSE(selection.Key(65, 0));
  selection.Invert();
  EXPECT_EQ(SelectedCells(selection), (std::vector<int>{2, 3, 4}));
}

TEST(ScrollRequests, EveryRequestCode) {
  const ScrollState bar{
      .position = 5, .minimum = 0, .maximum = 33, .smallChange = 8, .largeChange = 600, .trackPosition = 17};
  // Requests 0 and 1 move by smallChange and stay within the bar: 5 - 8 = -3 becomes 0. Requests 2
  // and 3 move by largeChange without that limit, hence -595 and 605. Request 5 takes
  // trackPosition, 6 and 7 the two ends, and the rest ask for no move.
  const std::vector<std::pair<int, std::optional<int>>> cases{
      {0, 0},  {1, 13}, {2, -595}, {3, 605},          {4, std::nullopt},
      {5, 17}, {6, 0},  {7, 33},   {8, std::nullopt}, {9, std::nullopt}};
  for (const auto& [request, expected] : cases) EXPECT_EQ(NewScrollPosition(request, bar), expected) << request;
  // 30 + 8 = 38 is held at the maximum of 33.
  EXPECT_EQ(NewScrollPosition(1, {.position = 30, .maximum = 33, .smallChange = 8}), 33);
}

icons::IconFile IconOf(std::initializer_list<std::pair<int, int>> sizesAndBits) {
  icons::IconFile icon;
  for (const auto& [size, bits] : sizesAndBits) icon.AddImages(size, size, bits);
  return icon;
}

// The icon with image `image` stored as 256 x 256 is: width and height 0.
icons::IconFile WithStored256(const icons::IconFile& icon, int image) {
  // The icon is rebuilt through Assign from copies, so the one passed in is unchanged. Only the
  // directory entry is altered: the image data keeps its real size, and so does ImageSize.
  std::vector<icons::IconDirEntry> entries;
  std::vector<std::vector<std::uint8_t>> images;
  for (int i = 1; i <= icon.ImageCount(); ++i) {
    entries.push_back(icon.Entry(i));
    // The directory's width and height are single bytes, which cannot hold 256; the icon format
    // writes 0 for it.
    if (i == image) entries.back().bWidth = entries.back().bHeight = 0;
    // Begin and end come from two calls, so ImageData has to return a view of the same stored
    // bytes each time; two separate copies would not form a valid range.
    images.emplace_back(icon.ImageData(i).begin(), icon.ImageData(i).end());
  }
  icons::IconFile stored;
  stored.Assign(icon.Header(), std::move(entries), std::move(images));
  return stored;
}

TEST(BestImageIndex, PrefersTheDepthOfTheScreen) {
  const icons::IconFile icon = IconOf({{16, 4}, {48, 4}, {48, 8}, {32, 32}});
  // Three images are in question here by width alone: of the two 48 pixels wide, the 8-bit one
  // wins for a screen of many colours and the 4-bit one otherwise.
  EXPECT_EQ(BestImageIndex(icon, 48, true), 3);
  EXPECT_EQ(BestImageIndex(icon, 48, false), 2);
  EXPECT_EQ(BestImageIndex(IconOf({{48, 8}, {48, 32}}), 48, false), 2);         // the last exact width
  // 40 and 56 are both 8 away from 48, and the earlier image wins the tie. An icon without images
  // gives 0, which is no valid image number.
  EXPECT_EQ(BestImageIndex(IconOf({{16, 8}, {40, 8}, {56, 8}}), 48, true), 2);  // first of the nearest
  EXPECT_EQ(BestImageIndex(icons::IconFile{}, 48, true), 0);
  // A 256-pixel image is stored with width 0 and is the farthest from 48.
  EXPECT_EQ(BestImageIndex(WithStored256(IconOf({{64, 32}, {16, 32}}), 1), 48, true), 2);
  EXPECT_EQ(BestImageIndex(WithStored256(IconOf({{64, 32}}), 1), 256, true), 1);
}

TEST(LibraryTexts, CaptionsKeysAndLocations) {
  EXPECT_EQ(ImageCaption(48, 48, 16777216.0), "48 x 48 - Win XP");
  EXPECT_EQ(ImageCaption(32, 32, 256), "32 x 32 - 256 Color");
  EXPECT_EQ(ImageCaption(16, 16, 16), "16 x 16 - 16 Color");
  EXPECT_EQ(ItemKey(3), "C3");
  EXPECT_EQ(ItemKeyNumber("C12"), 12);
  EXPECT_EQ(ItemKeyNumber("X1"), 0);
  EXPECT_EQ(ItemKeyNumber("C"), 0);
  EXPECT_EQ(SelectedIndexText(0), " 0");
  EXPECT_EQ(SelectedIndexText(12), " 12");
  EXPECT_EQ(IconLocationText("C:\\Icons\\set.dll", " 12"), "C:\\Icons\\set.dll,12");
  EXPECT_EQ(LoadingResourceText(3, 20), "Loading icon resource 3 of 20...");
  EXPECT_EQ(RecentMenuCaption(2, "C:\\a.ico"), "&2) C:\\a.ico");
  EXPECT_EQ(OverwriteQuestion("C:\\o\\1.ico"), "File C:\\o\\1.ico already exists, do you want to delete it?");
  EXPECT_EQ(SavingIconText(2, 3, "C:\\o\\2.ico"), "Saving icon 2 of 3 to C:\\o\\2.ico");
}

TEST(LibraryTextsTest, FolderSearchTexts) {
  icons::IconFile group;
  group.Reset("C:\\Windows\\system32\\shell32.dll");
  group.SetResourceID(std::int32_t{12});
  icons::IconFile ico;
  ico.Reset("C:\\icons\\star.ico");
  EXPECT_EQ(ScannedItemText(group), "12\nshell32.dll");
  EXPECT_EQ(ScannedItemText(ico), "star.ico");
  FileNamesInUse used;
  EXPECT_EQ(ScannedExportFileName("C:\\out\\", group, used), "C:\\out\\shell32 12.ico");
  EXPECT_EQ(ScannedExportFileName("C:\\out\\", ico, used), "C:\\out\\star.ico");
  // A group's name is made safe, and two found icons never share a file.
  group.SetResourceID(std::string("..\\..\\PWNED"));
  EXPECT_EQ(ScannedExportFileName("C:\\out\\", group, used), "C:\\out\\shell32 ._._PWNED.ico");
  EXPECT_EQ(ScannedExportFileName("C:\\out\\", ico, used), "C:\\out\\star (2).ico");
  group.Reset("C:\\x\\CON.dll");
  group.SetResourceID(std::int32_t{1});
  EXPECT_EQ(ScannedExportFileName("C:\\out\\", group, used), "C:\\out\\CON 1.ico");

  struct Case {
    ScanState state;
    std::string text;
  };
  const Case cases[] = {
      {{.walking = true}, "Looking for files in C:\\x..."},
      {{.filesRead = 312, .filesTotal = 724}, "Scanning 312 of 724 files..."},
      {{.filesRead = 724, .filesTotal = 724, .filesSkipped = 3, .icons = 1250, .finished = true},
       "1250 icons in 724 files of C:\\x (3 files could not be read)."},
      {{.filesRead = 1, .filesTotal = 1, .icons = 1, .finished = true}, "1 icon in 1 file of C:\\x."},
      {{.filesRead = 10, .filesTotal = 724, .filesSkipped = 1, .icons = 0, .finished = true, .cancelled = true},
       "Search stopped: 0 icons in 10 files of C:\\x (1 file could not be read)."},
  };
  for (const Case& c : cases) EXPECT_EQ(ScanStatusText("C:\\x", c.state), c.text);
}

// The icon as a module's resource `id` would give it.
icons::IconFile AsResource(const icons::IconFile& icon, const std::string& file, icons::IconResourceID id) {
  // Rebuilds the icon from copies of its entries and images, in the same order, under the given
  // file name and ID. The ID may be a number or a name.
  std::vector<icons::IconDirEntry> entries;
  std::vector<std::vector<std::uint8_t>> images;
  for (int i = 1; i <= icon.ImageCount(); ++i) {
    entries.push_back(icon.Entry(i));
    images.emplace_back(icon.ImageData(i).begin(), icon.ImageData(i).end());
  }
  icons::IconFile resource;
  resource.Reset(file);
  resource.SetResourceID(std::move(id));
  resource.Assign(icon.Header(), std::move(entries), std::move(images));
  return resource;
}

TEST(LibraryTexts, PropertiesOfEveryDepth) {
  const icons::IconFile icon =
      AsResource(WithStored256(IconOf({{32, 8}, {16, 24}, {48, 4}, {16, 1}, {64, 32}}), 5), "C:\\x.dll", 101);
  const std::string text = PropertiesText(icon);
  // The depths 8, 24, 4, 1 and 32 give the five wordings, with 24 and 32 sharing one. Image 5 is
  // listed as 256 x 256 for its zero entry, though its byte count is that of the 64 x 64 data.
  const std::string expected =
      "Icon 101 in file C:\\x.dll\r\n\r\nIcon types within image:\r\n"
      "    32 x 32,256 colours.  Size=" +
      std::to_string(icon.ImageSize(1)) +
      " bytes.   \r\n"
      "    16 x 16,millions of colours.  Size=" +
      std::to_string(icon.ImageSize(2)) +
      " bytes.   \r\n"
      "    48 x 48,16 colours.  Size=" +
      std::to_string(icon.ImageSize(3)) +
      " bytes.   \r\n"
      "    16 x 16,2 colours.  Size=" +
      std::to_string(icon.ImageSize(4)) +
      " bytes.   \r\n"
      "    256 x 256,millions of colours.  Size=" +
      std::to_string(icon.ImageSize(5)) + " bytes.   \r\n";
  EXPECT_EQ(text, expected);
  // A 40-byte header, 256 palette entries of 4 bytes, one byte per pixel, and a mask of 32 rows
  // with one bit per pixel, 4 bytes a row: 40 + 1024 + 1024 + 128 = 2216.
  EXPECT_EQ(icon.ImageSize(1), 40u + 1024u + 32u * 32u + 32u * 4u);  // the 2216 bytes of the example

  icons::IconFile fromFile = IconOf({{16, 4}});
  fromFile.Reset("C:\\i\\a.ico");
  EXPECT_EQ(PropertiesText(fromFile).substr(0, 22), "Icon File C:\\i\\a.ico\r\n");
}

TEST(IconExport, NamesAfterTheResource) {
  FileNamesInUse used;
  const auto name = [&](const icons::IconFile& icon) { return ExportFileName("C:\\out\\", icon, used); };
  EXPECT_EQ(name(AsResource(IconOf({{16, 4}}), "m.dll", 101)), "C:\\out\\101.ico");
  EXPECT_EQ(name(AsResource(IconOf({{16, 4}}), "m.dll", std::string("MAINICON"))), "C:\\out\\MAINICON.ico");
  // An icon read from an .ico file is named after it; one with no file at all still has a name.
  icons::IconFile fromFile = IconOf({{16, 4}});
  fromFile.Reset(u8"C:\\i\\图标 a.ico");
  EXPECT_EQ(name(fromFile), "C:\\out\\图标 a.ico");
  fromFile.Reset("C:\\i\\icons");
  EXPECT_EQ(name(fromFile), "C:\\out\\icons.ico");
  EXPECT_EQ(name(IconOf({{16, 4}})), "C:\\out\\icon.ico");
  EXPECT_EQ(ListItemText(AsResource(IconOf({{16, 4}}), "m.dll", 7)), "7");
  // Names from the module never leave the folder nor name a device; the same
  // name twice gives two files.
  const std::pair<const char*, const char*> hostile[] = {
      {"..\\..\\..\\PWNED", "._._._PWNED.ico"}, {"../../PWNED2", "._._PWNED2.ico"}, {"CON", "_CON.ico"},
      {"A:B*C?<>|\"", "A_B_C_____.ico"},        {"mainicon", "mainicon (2).ico"},   {"101", "101 (2).ico"},
  };
  for (const auto& [group, file] : hostile) {
    EXPECT_EQ(name(AsResource(IconOf({{16, 4}}), "m.dll", std::string(group))), std::string("C:\\out\\") + file);
  }
  EXPECT_EQ(ExportStem(AsResource(IconOf({{16, 4}}), "m.dll", std::string("a/b"))), "a/b");  // as read
}

TEST(IconExport, TheOneQuestionBeforeExportAll) {
  EXPECT_EQ(ExportAllQuestion(184, "C:\\图标"), "Save 184 icons to C:\\图标?");
  // The verb follows the count, "exists" for one and "exist" for more. Comparing just the start
  // leaves the rest of the note free to change.
  EXPECT_EQ(ExistingFilesNote(1).substr(0, 40), "1 of these files already exists there. R");
  EXPECT_EQ(ExistingFilesNote(12).substr(0, 39), "12 of these files already exist there. ");
}

TEST(IconExport, KeepsTheChosenImagesInOrder) {
  const icons::IconFile icon = IconOf({{16, 4}, {24, 8}, {32, 8}, {48, 32}, {64, 32}});
  // Flags go by position, and an image beyond the last flag is left out: images 2 and 4 stay, 5
  // has no flag.
  const icons::IconFile two = IconWithImages(icon, {false, true, false, true});
  ASSERT_EQ(two.ImageCount(), 2);
  EXPECT_EQ(two.ImageWidth(1), 24);
  EXPECT_EQ(two.ImageWidth(2), 48);
  EXPECT_EQ(IconWithImages(icon, {}).ImageCount(), 5);
  // Choosing nothing means the whole icon, whether the flags are missing or all false, so the
  // result is never left without images.
  EXPECT_EQ(IconWithImages(icon, {false, false}).ImageCount(), 5);
  EXPECT_EQ(icon.ImageCount(), 5);
}

TEST(IconExport, AFailedSaveLeavesTheOldFile) {
  testing::TempFolder folder;
  const auto target = folder.Path() / "kept.ico";
  // The temporary stream is closed at the end of this statement, so the old content is on disk and
  // the file is free before the save.
  std::ofstream(target, std::ios::binary) << "old icon";
  EXPECT_THROW(SaveIconReplacing(icons::IconFile{}, target), ObjectError);  // no images
  {
    std::ifstream in(target, std::ios::binary);  // closed again before the file is replaced
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old icon");
  }
  // The old file is the single entry, so the failed save left no partial or temporary file beside
  // it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

  const icons::IconFile icon = IconOf({{16, 4}, {32, 32}});
  SaveIconReplacing(icon, target);
  icons::IconFile back;
  back.LoadIcon(target);
  EXPECT_EQ(back.ImageCount(), 2);
  EXPECT_EQ(icon.Filename(), std::filesystem::path());  // the loaded icon is not changed
}

}  // namespace
}  // namespace quenby::library
