#pragma once
// A group box paints only its frame and caption, and a page that clips its
// children paints nothing under it: whatever was on the screen there before
// (another page, a moved highlight) would stay. This makes the group box
// erase its inside with its parent's background whenever it is invalidated.
#include <windows.h>

namespace quenby::creator {

void FillGroupBoxInside(HWND group);

}  // namespace quenby::creator
