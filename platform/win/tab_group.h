#pragma once
// A row of controls reached from the keyboard as one group, as a toolbar is:
// Tab stops at each in the order given (where the first one stands in the
// window's tab order), and the arrows move between them without leaving it.
//
//   ArrangeTabGroup({import, export_, exportAll, collections, apply});
#include <windows.h>

#include <initializer_list>

namespace quenby {

void ArrangeTabGroup(std::initializer_list<HWND> controls);

}  // namespace quenby
