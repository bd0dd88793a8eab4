/*
 * Turns calls on control wrappers into window messages. The wrappers work on the handle alone, so
 * text, data and selection live in the control and are read back from it each time.
 */
#include "platform/win/controls.h"

namespace quenby {

std::wstring EditControl::Text() const {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd_)), L'\0');
  // The extra one is room for the terminating zero, which the string already has. The resize then
  // trims to the characters really copied, as the length asked for first may be too large.
  if (!text.empty())
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size() + 1))));
  return text;
}

int ComboBoxControl::AddString(const std::wstring& text, LPARAM data) const {
  const auto at = SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  if (at < 0) return -1;  // CB_ERR or CB_ERRSPACE
  // The data is set by the index just returned, since a sorted box may not put the string last.
  SendMessageW(hwnd_, CB_SETITEMDATA, static_cast<WPARAM>(at), data);
  return static_cast<int>(at);
}

void ListViewControl::InsertColumn(int index, const std::wstring& title, int width) const {
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  // The structure wants a writable pointer, but inserting only reads the text.
  column.pszText = const_cast<wchar_t*>(title.c_str());
  column.cx = width;
  column.iSubItem = index;
  SendMessageW(hwnd_, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
}

int ListViewControl::InsertItem(int index, const std::wstring& text, int image, LPARAM data) const {
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  item.iItem = index;
  item.pszText = const_cast<wchar_t*>(text.c_str());
  item.iImage = image;
  item.lParam = data;
  return static_cast<int>(SendMessageW(hwnd_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

void ListViewControl::SetItemText(int item, int column, const std::wstring& text) const {
  LVITEMW entry{};
  entry.iSubItem = column;
  entry.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(hwnd_, LVM_SETITEMTEXTW, item, reinterpret_cast<LPARAM>(&entry));
}

std::wstring ListViewControl::ItemText(int item, int column) const {
  // Longer texts are cut to 1023 characters and the terminating zero.
  wchar_t buffer[1024] = L"";
  LVITEMW entry{};
  entry.iSubItem = column;
  entry.pszText = buffer;
  entry.cchTextMax = 1024;
  const auto length = SendMessageW(hwnd_, LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(&entry));
  return std::wstring(buffer, static_cast<std::size_t>(length));
}

LPARAM ListViewControl::ItemData(int item) const {
  LVITEMW entry{};
  entry.mask = LVIF_PARAM;
  entry.iItem = item;
  // A failed query gives 0, the same as an item whose data is 0.
  return SendMessageW(hwnd_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&entry)) ? entry.lParam : 0;
}

void ListViewControl::Select(int item) const {
  LVITEMW state{};
  // Only these two bits change, so in a multiple-selection list other rows stay selected.
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(hwnd_, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&state));
}

}  // namespace quenby
