#pragma once
// CommonDialog: the save-file and colour dialogs behind plain calls. Each call
// shows the dialog modally, in the middle of its owner, and answers true when
// the user confirmed it; the chosen values come back in the request.
//
//   CommonDialog dialogs;
//   SaveFileCall save;
//   save.filter = L"Icon Files (*.ICO)|*.ICO";
//   save.owner = owner;
//   if (dialogs.ShowSaveFile(save)) Write(save.fileName);
#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

namespace quenby::dialogs {

// The save dialog's request; on return what the dialog left (all emptied, and
// filterIndex and flags 0, when it was cancelled or failed).
struct SaveFileCall {
  std::wstring fileName;   // the name shown first; the chosen full path
  std::wstring fileTitle;  // the title shown first; the chosen name without folder
  bool overwritePrompt = false;
  std::wstring filter;            // "text|patterns|..."; the chosen entry, text \0 patterns
  std::int32_t filterIndex = 1;   // 1-based, the entry shown first; the one chosen
  std::wstring initialFolder;     // empty: the dialog's own choice
  std::wstring title;             // empty: the default caption
  std::wstring defaultExtension;  // without the full stop: "ico"
  HWND owner = nullptr;           // none when null
  std::int32_t flags = 0;         // further OFN_ flags; those the dialog returned
};

// The colour dialog's request; colour is RGB in, the chosen colour out (-1
// after a cancelled dialog).
struct ColourCall {
  std::int32_t colour = 0;
  bool anyColour = true;  // every colour, else solid colours only
  bool fullOpen = false;  // the custom-colour part open at start
  bool preventFullOpen = false;
  HWND owner = nullptr;
};

class CommonDialog {
 public:
  bool ShowSaveFile(SaveFileCall& call);
  bool ChooseColour(ColourCall& call);

  // One of the 16 custom colours; -1 outside 0 to 15, where writing does nothing.
  std::int32_t CustomColor(int index);
  void CustomColor(int index, std::int32_t colour);

  std::int32_t APIReturn() const { return apiReturn_; }
  std::int32_t ExtendedError() const { return extendedError_; }

 private:
  std::array<COLORREF, 16>& CustomColors();

  std::int32_t apiReturn_ = 0;
  std::int32_t extendedError_ = 0;
  std::array<COLORREF, 16> customColors_{};
  bool customColorsFilled_ = false;
};

}  // namespace quenby::dialogs
