#include "platform/win/edit_cue.h"

#include <commctrl.h>

#include <memory>

#include "platform/win/handles.h"

namespace quenby {
namespace {

constexpr UINT_PTR kCueSubclass = 0x43554500;  // "CUE"

struct Cue {
  std::wstring text;
  bool wasEmpty = true;
  bool checking = false;
};

// Where the control keeps its cue, for CueOf and for a second call.
constexpr wchar_t kCueProperty[] = L"Quenby.Cue";

Cue* CueData(HWND edit) { return static_cast<Cue*>(GetPropW(edit, kCueProperty)); }

void DrawCue(HWND edit, const Cue& cue) {
  WindowDC dc(edit);
  if (!dc) return;
  RECT format{};
  SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  const SelectGuard font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  SetTextColor(dc.get(), GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc.get(), TRANSPARENT);
  const bool multiLine = (GetWindowLongPtrW(edit, GWL_STYLE) & ES_MULTILINE) != 0;
  DrawTextW(dc.get(), cue.text.c_str(), static_cast<int>(cue.text.size()), &format,
            DT_NOPREFIX | DT_EDITCONTROL | (multiLine ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS));
}

LRESULT CALLBACK CueProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  Cue& cue = *reinterpret_cast<Cue*>(data);
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(edit, &CueProc, kCueSubclass);
    RemovePropW(edit, kCueProperty);
    delete &cue;
    return DefSubclassProc(edit, message, wParam, lParam);
  }
  const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
  if (cue.checking) return result;
  if (message == WM_PAINT) {
    if (GetWindowTextLengthW(edit) == 0) DrawCue(edit, cue);
    return result;
  }
  // The cue covers more than the line the edit repaints for a first or a last
  // character: the whole box is drawn again when it fills or empties.
  cue.checking = true;
  const bool empty = GetWindowTextLengthW(edit) == 0;
  cue.checking = false;
  if (empty != cue.wasEmpty) {
    cue.wasEmpty = empty;
    InvalidateRect(edit, nullptr, TRUE);
  }
  return result;
}

}  // namespace

void ShowCueWhileEmpty(HWND edit, std::wstring cue) {
  if (Cue* existing = CueData(edit)) {
    existing->text = std::move(cue);
  } else {
    // Owned by the control from here on: freed when it is destroyed.
    auto data = std::make_unique<Cue>(Cue{std::move(cue), GetWindowTextLengthW(edit) == 0});
    if (!SetPropW(edit, kCueProperty, data.get())) return;
    if (!SetWindowSubclass(edit, &CueProc, kCueSubclass, reinterpret_cast<DWORD_PTR>(data.get()))) {
      RemovePropW(edit, kCueProperty);
      return;
    }
    data.release();
  }
  InvalidateRect(edit, nullptr, TRUE);
}

std::wstring CueOf(HWND edit) {
  const Cue* cue = CueData(edit);
  return cue ? cue->text : std::wstring();
}

}  // namespace quenby
