/*
 * Builds the shell's location string for a picked icon from its path and index text.
 */
#include "library/win/icon_pick.h"

#include "library/core/library_texts.h"
#include "platform/win/text.h"

namespace quenby::library {

std::wstring PickedIcon::IconLocation() const {
  return Widen(IconLocationText(Narrow(file.wstring()), Narrow(indexText)));
}

}  // namespace quenby::library
