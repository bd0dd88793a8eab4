#pragma once
// A menu kept as data: the icon library's menus are never shown as a menu
// bar; they are popped up or serve as command dispatchers, and their items
// can be hidden, which a system menu cannot do. Item i has the command id
// first id + i; a caption "-" is a separator.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win/handles.h"

namespace quenby::library {

struct MenuItem {
  std::wstring caption;
  bool enabled = true;
  bool visible = true;
  bool checked = false;
};

class MenuModel {
 public:
  MenuModel(UINT firstId, std::vector<std::wstring> captions);

  MenuItem& operator[](int index) { return items_.at(static_cast<std::size_t>(index)); }
  const MenuItem& operator[](int index) const { return items_.at(static_cast<std::size_t>(index)); }
  int Count() const { return static_cast<int>(items_.size()); }
  UINT Id(int index) const { return firstId_ + static_cast<UINT>(index); }
  // The item of a command id, or nothing when it is not one of this menu's.
  std::optional<int> IndexOf(UINT id) const;

  // A popup of the visible items, in their states.
  Menu Build() const;

 private:
  UINT firstId_;
  std::vector<MenuItem> items_;
};

}  // namespace quenby::library
