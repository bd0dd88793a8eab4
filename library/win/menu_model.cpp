#include "library/win/menu_model.h"

namespace quenby::library {

MenuModel::MenuModel(UINT firstId, std::vector<std::wstring> captions) : firstId_(firstId) {
  for (std::wstring& caption : captions) items_.push_back({std::move(caption)});
}

std::optional<int> MenuModel::IndexOf(UINT id) const {
  if (id < firstId_ || id >= firstId_ + items_.size()) return std::nullopt;
  return static_cast<int>(id - firstId_);
}

Menu MenuModel::Build() const {
  Menu menu(CreatePopupMenu());
  for (int i = 0; i < Count(); ++i) {
    const MenuItem& item = (*this)[i];
    if (!item.visible) continue;
    if (item.caption == L"-") {
      AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const UINT state = (item.enabled ? MF_ENABLED : MF_GRAYED) | (item.checked ? MF_CHECKED : MF_UNCHECKED);
    AppendMenuW(menu.get(), MF_STRING | state, Id(i), item.caption.c_str());
  }
  return menu;
}

}  // namespace quenby::library
