#pragma once
// CommonDialog: the save-file and colour dialogs behind plain calls. Each call
// shows the dialog modally and answers true when the user confirmed it; the
// chosen values come back through the in-out arguments.
//
//   CommonDialog dialogs;
//   std::wstring file, title, filter = L"Icon Files (*.ICO)|*.ICO";
//   std::int32_t index = 1, flags = 0;
//   if (dialogs.VBGetSaveFileName(file, title, true, filter, index, L"", L"", L"ico", owner, flags)) ...
#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

namespace quenby::dialogs {

// The owner argument that means "no owner window".
inline const HWND kNoOwnerWindow = reinterpret_cast<HWND>(static_cast<INT_PTR>(-1));

class CommonDialog {
 public:
  bool VBGetSaveFileName(std::wstring& fileName, std::wstring& fileTitle, bool overwritePrompt, std::wstring& filter,
                         std::int32_t& filterIndex, const std::wstring& initialDir, const std::wstring& dialogTitle,
                         const std::wstring& defaultExt, HWND owner, std::int32_t& flags);

  // colour is an RGB value; -1 after a cancelled dialog.
  bool VBChooseColor(std::int32_t& colour, bool anyColour, bool fullOpen, bool disableFullOpen, HWND owner);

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
