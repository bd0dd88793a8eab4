/*
 * Each class wraps one handle and turns its methods into window messages or API calls, without
 * caching anything. State is read from the control or menu at the time of the call, so two views
 * of one handle always agree. The methods are const because they change the control and not the
 * view. Nothing here checks or destroys the handle, so a view must not be used after its control,
 * image list or menu is gone.
 */
#pragma once
// Thin, non-owning views of the common controls we use most, so that call
// sites say what they do instead of sending raw messages:
//
//   ListViewControl list(GetDlgItem(hwnd, kListId));
//   list.SetView(LV_VIEW_ICON);
//   int row = list.InsertItem(list.Count(), L"#1", imageIndex);
//
// They hold only the control's handle; the window owns the control.
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace quenby {

class EditControl {
 public:
  explicit EditControl(HWND hwnd = nullptr) : hwnd_(hwnd) {}
  HWND Handle() const { return hwnd_; }
  std::wstring Text() const;
  void SetText(const std::wstring& text) const { SetWindowTextW(hwnd_, text.c_str()); }
  // Bounds what the user can type or paste; text already there, or set through SetText, is not cut
  // to it.
  void SetLimit(int characters) const { SendMessageW(hwnd_, EM_LIMITTEXT, characters, 0); }
  // A start of 0 with an end of -1 is the edit control's form for the whole text.
  void SelectAll() const { SendMessageW(hwnd_, EM_SETSEL, 0, -1); }

 private:
  HWND hwnd_;
};

class ButtonControl {
 public:
  explicit ButtonControl(HWND hwnd = nullptr) : hwnd_(hwnd) {}
  HWND Handle() const { return hwnd_; }
  // A three-state button in its indeterminate state also reads as false, since only BST_CHECKED
  // matches.
  bool IsChecked() const { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
  // Sets the mark without sending BN_CLICKED, so code that loads settings does not run the
  // parent's click handling; Click does.
  void SetChecked(bool checked) const { SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0); }
  void SetCaption(const std::wstring& text) const { SetWindowTextW(hwnd_, text.c_str()); }
  void Enable(bool enabled) const { EnableWindow(hwnd_, enabled); }
  // As a user's click does: the parent gets BN_CLICKED.
  void Click() const { SendMessageW(hwnd_, BM_CLICK, 0, 0); }

 private:
  HWND hwnd_;
};

class TrackbarControl {
 public:
  explicit TrackbarControl(HWND hwnd = nullptr) : hwnd_(hwnd) {}
  HWND Handle() const { return hwnd_; }
  // The minimum goes in with redraw off and the maximum with it on, so the bar repaints once, with
  // both ends in place.
  void SetRange(int minimum, int maximum) const {
    SendMessageW(hwnd_, TBM_SETRANGEMIN, FALSE, minimum);
    SendMessageW(hwnd_, TBM_SETRANGEMAX, TRUE, maximum);
  }
  int Position() const { return static_cast<int>(SendMessageW(hwnd_, TBM_GETPOS, 0, 0)); }
  // The parent gets no scroll message for a position set this way, so a caller that shows the
  // value elsewhere must update that itself.
  void SetPosition(int position) const { SendMessageW(hwnd_, TBM_SETPOS, TRUE, position); }

 private:
  HWND hwnd_;
};

class ComboBoxControl {
 public:
  explicit ComboBoxControl(HWND hwnd = nullptr) : hwnd_(hwnd) {}
  HWND Handle() const { return hwnd_; }
  // The new item's index, or -1 when the list refused it.
  int AddString(const std::wstring& text, LPARAM data = 0) const;
  int Count() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCOUNT, 0, 0)); }
  // A bad index gives CB_ERR (-1), which can't be told from an item whose stored data is -1.
  LPARAM ItemData(int item) const { return SendMessageW(hwnd_, CB_GETITEMDATA, static_cast<WPARAM>(item), 0); }
  // The selected item, or -1.
  int Selected() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)); }
  // -1 clears the selection.
  void Select(int item) const { SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(item), 0); }

 private:
  HWND hwnd_;
};

class ListViewControl {
 public:
  explicit ListViewControl(HWND hwnd = nullptr) : hwnd_(hwnd) {}
  HWND Handle() const { return hwnd_; }
  // Takes an LV_VIEW_ value, not an LVS_ window style.
  void SetView(DWORD view) const { SendMessageW(hwnd_, LVM_SETVIEW, view, 0); }
  DWORD View() const { return static_cast<DWORD>(SendMessageW(hwnd_, LVM_GETVIEW, 0, 0)); }
  // `which` is an LVSIL_ value. The list the control had before is not handed back, so a caller
  // that must destroy it needs its own handle. Unless the control has LVS_SHAREIMAGELISTS, it
  // destroys its current list along with itself.
  void SetImageList(HIMAGELIST images, int which) const {
    SendMessageW(hwnd_, LVM_SETIMAGELIST, which, reinterpret_cast<LPARAM>(images));
  }
  void InsertColumn(int index, const std::wstring& title, int width) const;
  // The new item's index, or -1.
  int InsertItem(int index, const std::wstring& text, int image, LPARAM data = 0) const;
  void SetItemText(int item, int column, const std::wstring& text) const;
  std::wstring ItemText(int item, int column = 0) const;
  LPARAM ItemData(int item) const;
  int Count() const { return static_cast<int>(SendMessageW(hwnd_, LVM_GETITEMCOUNT, 0, 0)); }
  void Clear() const { SendMessageW(hwnd_, LVM_DELETEALLITEMS, 0, 0); }
  // The first selected item, or -1.
  int Selected() const {
    // The search begins after the given item, so -1 makes it start with item 0.
    return static_cast<int>(SendMessageW(hwnd_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  }
  void Select(int item) const;
  // FALSE refuses a partly visible item: the list scrolls until the whole item shows.
  void EnsureVisible(int item) const { SendMessageW(hwnd_, LVM_ENSUREVISIBLE, item, FALSE); }

 private:
  HWND hwnd_;
};

class ImageListView {
 public:
  explicit ImageListView(HIMAGELIST images = nullptr) : images_(images) {}
  HIMAGELIST Handle() const { return images_; }
  // The image list copies the icon, so the caller still owns `icon` and may destroy it afterwards.
  // Gives the new image's index, or -1 on failure.
  int AddIcon(HICON icon) const { return ImageList_AddIcon(images_, icon); }
  int Count() const { return ImageList_GetImageCount(images_); }
  // Indexes that AddIcon returned before this no longer name their images.
  void Clear() const { ImageList_RemoveAll(images_); }

 private:
  HIMAGELIST images_;
};

class MenuView {
 public:
  explicit MenuView(HMENU menu = nullptr) : menu_(menu) {}
  HMENU Handle() const { return menu_; }
  void Append(UINT id, const std::wstring& text) const { AppendMenuW(menu_, MF_STRING, id, text.c_str()); }
  void AppendSeparator() const { AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr); }
  // MF_BYCOMMAND finds the item by id, in submenus too, so positions may change freely.
  void Enable(UINT id, bool enabled) const {
    EnableMenuItem(menu_, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  }
  void Check(UINT id, bool checked) const {
    CheckMenuItem(menu_, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
  }
  // For an unknown id GetMenuState gives -1, which has every bit set, so the item reads as not
  // enabled.
  bool IsEnabled(UINT id) const { return !(GetMenuState(menu_, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)); }
  // Separators count as items; a bad menu handle gives -1.
  int Count() const { return GetMenuItemCount(menu_); }

 private:
  HMENU menu_;
};

}  // namespace quenby
