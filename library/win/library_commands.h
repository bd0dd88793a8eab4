#pragma once
// The icon library's command ids, for the window and for tests that drive the
// shipped program, and the items of its menus by their place in the menu
// (item i of a MenuModel).

namespace quenby::library {

// The picture buttons, then the first id of each menu (item i of a menu has
// its first id + i).
enum LibraryCommand : int {
  kImportButton = 1000,
  kExportButton = 1001,
  kCollectionButton = 1002,
  kApplyButton = 1003,
  kExportAllButton = 1004,
  kCollectionArrow = 1005,
  kFileMenu = 2000,
  kEditMenu = 2100,
  kViewMenu = 2200,
  kCollectionMenu = 2300,
  kContextMenu = 2400,
  // Commands of ours on the list's context menu.
  kCopyIconCommand = 2500,
  kScanFolderCommand = 2501,
  kStopScanCommand = 2502,
};

inline constexpr int kRecentSlots = 8;

enum FileMenuItem : int {
  kFileOpen = 0,
  kFileSave = 1,
  kFileSaveAll = 2,
  kFileProperties = 4,
  kFileFirstRecent = 6,  // kRecentSlots recent files, hidden while empty
  kFileLastRecent = kFileFirstRecent + kRecentSlots - 1,
  kFileRecentSeparator = 14,  // shown with the first recent file
  kFileExit = 15,
};

enum EditMenuItem : int {
  kEditSelectAll = 0,
  kEditInvertSelection = 1,
};

enum ViewMenuItem : int {
  kViewToolbar = 0,
  kViewStatusBar = 1,
  kViewLargeIcons = 3,  // the four list views, one of them checked
  kViewSmallIcons = 4,
  kViewList = 5,
  kViewDetails = 6,
};

enum CollectionMenuItem : int {
  kCollectionMore = 10,  // the collections come before, from item 0
};

enum ContextMenuItem : int {
  kContextExport = 0,
  kContextExportAll = 1,
  kContextPropertiesSeparator = 2,
  kContextProperties = 3,
  kContextSelectionSeparator = 4,
  kContextSelectAll = 5,
  kContextInvertSelection = 6,
};

}  // namespace quenby::library
