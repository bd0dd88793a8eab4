#pragma once
// IconLibraryWindow, the icon library: lists every icon of an .ico, .exe or .dll file
// or of a collection, shows the images of the chosen one in the image grid,
// exports one icon (the images chosen in the grid) or all of them, shows
// their properties, and hands a chosen icon to the window that asked for one.
//
//   IconLibraryWindow library(&folderWindow);          // or nullptr: nobody to hand icons to
//   if (library.Create(owner)) library.ShowModal();
#include <windows.h>

#include <array>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/win/preview_file_dialog.h"
#include "icons/core/icon_file.h"
#include "library/core/recent_files.h"
#include "platform/win/icon_picker.h"
#include "library/win/folder_scan.h"
#include "library/win/found_icon_reader.h"
#include "library/win/image_grid.h"
#include "library/win/library_commands.h"
#include "library/win/menu_model.h"
#include "platform/win/picture_button.h"
#include "platform/win/shadow_label.h"
#include "platform/win/window.h"

namespace quenby::library {

class IconLibraryWindow : public Window {
 public:
  explicit IconLibraryWindow(IconPickRequester* requester = nullptr);
  ~IconLibraryWindow() override;

  // The launcher's way: the apply command greyed, and kept so (with no
  // requester nobody takes an icon).
  void DisableApply();
  bool ApplyEnabled() const { return ToolbarButton(kApplyButton).IsEnabled(); }

  void LoadIconFile(const std::filesystem::path& path);
  void OpenCollection(int index);
  // Runs a command as its button or menu item does.
  bool RunCommand(int id);

  int IconCount() const { return static_cast<int>(listed_.icons.size()); }
  const icons::IconFile& IconAt(int n) const { return listed_.icons.at(static_cast<std::size_t>(n - 1)); }
  // The image each list picture was made from, per icon.
  const std::vector<int>& ListPictureImages() const { return listed_.images; }
  std::wstring PathLine() const { return path_.Text(); }
  std::wstring HintLine() const;
  std::wstring CountLine() const { return count_.Text(); }
  std::wstring SelectedIndexText() const { return selectedIndexText_; }
  const std::wstring& LastSaveFolder() const { return lastSaveFolder_; }
  ImageGrid& Grid() { return imageGrid_; }
  HWND IconList() const { return iconList_; }
  HWND PreviewList() const { return previewList_; }
  bool PreferManyColours() const { return preferManyColours_; }
  void PreferManyColours(bool on) { preferManyColours_ = on; }
  const MenuModel& FileMenu() const { return fileMenu_; }
  const MenuModel& EditMenu() const { return editMenu_; }
  const MenuModel& ViewMenu() const { return viewMenu_; }
  const MenuModel& ContextMenu() const { return contextMenu_; }
  // The context menu's items as a right press on the list or the grid leaves them.
  void PrepareListContextMenu();
  void PrepareGridContextMenu();
  // The list's popup: the context items, the recent files as a submenu and
  // the four views as radio items (list_context_menu.cpp).
  Menu ListContextMenu() const;

 protected:
  WindowClass Class() const override { return {L"Quenby.IconLibrary"}; }
  WindowOptions Options() const override;
  void OnCreate() override;
  void OnLayout() override;
  void OnDpiChanged() override;
  void OnPaint(HDC dc, const RECT& dirty) override;
  bool OnCommand(int id, int code, HWND control) override;
  std::optional<LRESULT> OnNotify(int id, NMHDR& header) override;
  void OnDropFiles(const std::vector<std::filesystem::path>& files) override;
  void OnDestroy() override;
  // The keyboard (library_keyboard.cpp).
  bool TranslateShortcut(const MSG& key) override;
  bool OnContextMenu(HWND target, POINT screen) override;

 private:
  // Where LoadIconFile puts icons: the visible list, or the import dialog's
  // preview; for the visible list, the pictures of the view it shows (large
  // icons, or the small ones of the other views), each set made as it is shown.
  // The icons one list shows, with what it says of them.
  struct ListedIcons {
    std::vector<icons::IconFile> icons;
    std::vector<int> images;               // per icon, the image its large picture is made from
    std::vector<std::wstring> unreadable;  // per icon: why it shows no images, or empty
    std::wstring fileProblem;              // what is damaged in the listed file, or empty
  };
  struct ListTarget {
    HWND list;
    ListedIcons& icons;
    ImageList& images;
    std::vector<int>& slots;  // per icon, its picture's place in `images`, or -1 until the list shows it
    int pictureWidth;         // in pixels, at the window's DPI
    bool large;               // the set its icons' `images` are chosen for
  };
  ListTarget TargetOf(bool main);
  bool IsMain(const ListTarget& target) const;
  // The visible list's two sets of pictures.
  ListTarget LargeTarget();
  ListTarget SmallTarget();
  // kImportButton ... kExportAllButton.
  PictureButton& ToolbarButton(int id) const {
    return *toolbarButtons_.at(static_cast<std::size_t>(id - kImportButton));
  }
  void LoadInto(const ListTarget& target, const std::filesystem::path& path);
  // Empties the icons and the list that shows them; for the library's list a
  // search that runs stops.
  void ClearIcons(const ListTarget& target);
  void ListSourceIcons(const ListTarget& target, const std::filesystem::path& path);
  void ResetListPictures(const ListTarget& target);
  void ShowPictures(bool main);
  // Answers a list's request for an item's picture, making it the first time.
  std::optional<LRESULT> AnswerListPicture(NMLVDISPINFOW& request);
  int MakeListPicture(const ListTarget& target, int n);
  int AddListPicture(const ListTarget& target, int n, const icons::IconFile& icon);
  // A picture slot whose found icon is being read.
  static constexpr int kPicturePending = -2;
  void EmptyAfterFailure(const ListTarget& target);
  void RememberLoadedFile(const std::filesystem::path& path);
  void FillIconList(const ListTarget& target);
  void ItemClick(int item);
  void ShowWhyUnreadable(int n);
  void EnableIconCommands(bool enabled);
  void RefreshRecentMenu();
  void PlaceButtonWords();
  void SetPathLine(const std::wstring& text);
  void SetCountLine(const std::wstring& text);
  void ShowProgress(int loaded, int count, bool main);

  void Import();
  void OpenFile();
  void ApplyIcon();
  void ShowCollectionMenu();
  void ShowContextMenu(const Menu& menu);
  void OpenMoreIcons(const std::wstring& address);
  void SetView(int item);
  void Shortcut(UINT key, int shift);
  void ArrangeKeyboardOrder();
  // False when the focus is on nothing that has a context menu.
  bool ShowContextMenuAtFocus();
  void ShowContextMenuAt(const Menu& menu, POINT screen);

  // Copying to the clipboard and dragging out (icon_transfer_commands.cpp).
  void CopySelectedIcon();
  void DragItemOut(int item);
  // The chosen icon with the images chosen in the grid.
  icons::IconFile ChosenImages(int n);

  // Searching a folder (folder_scan_commands.cpp).
 public:
  // Whether found icons' images are still being read for the list.
  bool ReadingFoundIcons() const { return foundReader_.Busy(); }

 private:
  void ScanFolder();
  void StopScan();
  void TakeScanReport(ScanReport report);
  bool Scanned() const { return !scanned_.empty() || scan_.Running(); }
  // Reads the images of a scanned icon when they are needed; a few are kept.
  void ReadScannedIcon(int n);
  bool ScannedIconKept(int n) const;
  void KeepScannedIcon(int n, icons::IconFile icon);
  // Asks the reader's thread for a found icon's images; they come back to TakeFoundIcon.
  void RequestScannedIcon(int n);
  void TakeFoundIcon(int n, icons::IconFile icon);
  // The file and the group index the shell takes for icon n.
  std::filesystem::path FileOf(int n) const;
  int IndexInFile(int n) const;

  // Export and properties (icon_export_commands.cpp).
  void ExportSelectedIcon();
  void ExportAllIcons();
  std::wstring ChooseExportFolder();
  // The icon's images as PNG files; false when the user stopped or a file failed.
  bool SaveImagesAsPng(const icons::IconFile& icon, const std::filesystem::path& file);
  void ShowProperties();
  int SelectedIcon() const;
  void ShowSaveError(const std::string& description);

  IconPickRequester* requester_;
  ListedIcons listed_;     // the library's list
  ListedIcons previewed_;  // the import dialog's preview
  bool preferManyColours_ = false;
  bool filling_ = false;
  bool startingLoad_ = false;  // the first collection is still to load, once the window shows
  DWORD lastPaint_ = 0;
  std::filesystem::path loadedPath_;
  std::wstring selectedIndexText_;
  std::wstring lastOpenFolder_;
  std::wstring lastSaveFolder_;
  RecentFiles recent_;
  dialogs::PreviewFileDialog importDialog_;

  std::vector<std::unique_ptr<PictureButton>> toolbarButtons_;
  PictureButton collectionArrow_{ButtonPicture::DropArrow, L"选择原创图标分类"};
  ImageGrid imageGrid_;
  ShadowLabel path_;   // the loaded file, with its shadow
  ShadowLabel count_;  // the icon count, with its shadow
  HWND iconList_ = nullptr;
  HWND previewList_ = nullptr;
  std::array<HWND, 5> buttonWords_{};  // one word under each picture button
  HWND hintLine_ = nullptr;
  ImageList listPictures_;
  ImageList smallListPictures_;
  std::vector<int> smallListPictureSlots_;
  ImageList previewPictures_;
  std::vector<int> listPictureSlots_;
  std::vector<int> previewPictureSlots_;
  MenuModel fileMenu_;
  MenuModel editMenu_;
  MenuModel viewMenu_;
  MenuModel collectionMenu_;
  MenuModel contextMenu_;

  // A folder's search: the icons found, in list order, and the few read.
  FolderScan scan_;
  std::vector<ScannedIcon> scanned_;
  std::deque<int> readScanned_;
  std::filesystem::path scannedFolder_;
  int scanGeneration_ = 0;  // reports of an earlier search are not taken
  int gridWaitsFor_ = 0;    // the found icon the grid shows once it is read
  // Last member: its thread stops before the rest goes.
  FoundIconReader foundReader_{[this](int n, int generation, icons::IconFile icon) {
    PostTask([this, n, generation, icon = std::move(icon)]() mutable {
      if (generation == scanGeneration_) TakeFoundIcon(n, std::move(icon));
    });
  }};
};

}  // namespace quenby::library
