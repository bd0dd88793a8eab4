/*
 * Runs the system's save-file and colour dialogs from plain arguments. Each dialog call clears the
 * two stored results, fills a zeroed Windows structure and shows the dialog, then either copies
 * the answers back or resets its in-out arguments and stores the extended error. Filter text goes
 * through Narrow to reach the shared text rules and through Widen on its way back. The custom
 * colours live in the instance, so they carry over from one colour dialog to the next.
 */
#include "dialogs/win/common_dialog.h"

#include <commdlg.h>

#include <vector>

#include "dialogs/core/dialog_flags.h"
#include "dialogs/core/filter_text.h"
#include "dialogs/win/name_buffer.h"
#include "platform/win/text.h"

namespace quenby::dialogs {
namespace {

using namespace dialogs;

// The results of the flag rules go into the Windows structures unconverted, so a constant that
// differed from the system's stops the build here.
static_assert(kOfnOverwritePrompt == OFN_OVERWRITEPROMPT && kOfnHideReadOnly == OFN_HIDEREADONLY &&
              kOfnEnableHook == OFN_ENABLEHOOK && kOfnEnableTemplate == OFN_ENABLETEMPLATE &&
              kOfnExplorer == OFN_EXPLORER && kOfnLongNames == OFN_LONGNAMES);
static_assert(kCcRgbInit == CC_RGBINIT && kCcFullOpen == CC_FULLOPEN && kCcPreventFullOpen == CC_PREVENTFULLOPEN &&
              kCcSolidColor == CC_SOLIDCOLOR && kCcAnyColor == CC_ANYCOLOR);

constexpr std::size_t kNameBufferSize = MAX_PATH;

HWND OwnerOrNone(HWND owner) { return owner == kNoOwnerWindow ? nullptr : owner; }

}  // namespace

// On success filter no longer holds the list but the chosen description and pattern with a zero
// between them, so set it again before another call. Cancelling empties the texts as an error
// does; ExtendedError is 0 after a cancel.
bool CommonDialog::VBGetSaveFileName(std::wstring& fileName, std::wstring& fileTitle, bool overwritePrompt,
                                      std::wstring& filter, std::int32_t& filterIndex, const std::wstring& initialDir,
                                      const std::wstring& dialogTitle, const std::wstring& defaultExt, HWND owner,
                                      std::int32_t& flags) {
  apiReturn_ = 0;
  extendedError_ = 0;
  // Kept in a named variable because the structure holds just a pointer, which must stay valid
  // while the dialog is open.
  const std::wstring dialogFilter = Widen(DialogFilterText(Narrow(filter), FilterSeparators::BarsAndColons));
  std::vector<wchar_t> nameBuffer = NameBuffer(fileName, kNameBufferSize);
  std::vector<wchar_t> titleBuffer = NameBuffer(fileTitle, kNameBufferSize);

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = OwnerOrNone(owner);
  ofn.lpstrFilter = dialogFilter.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(filterIndex);
  ofn.lpstrFile = nameBuffer.data();
  ofn.nMaxFile = static_cast<DWORD>(nameBuffer.size());
  ofn.lpstrFileTitle = titleBuffer.data();
  ofn.nMaxFileTitle = static_cast<DWORD>(titleBuffer.size());
  ofn.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
  ofn.lpstrTitle = dialogTitle.empty() ? nullptr : dialogTitle.c_str();
  ofn.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
  ofn.Flags = SaveDialogFlags(static_cast<std::uint32_t>(flags), overwritePrompt);

  apiReturn_ = GetSaveFileNameW(&ofn);
  if (apiReturn_ == 0) {
    extendedError_ = static_cast<std::int32_t>(CommDlgExtendedError());
    fileName.clear();
    fileTitle.clear();
    filter.clear();
    flags = 0;
    filterIndex = 0;
    return false;
  }
  fileName = BufferText(nameBuffer);
  fileTitle = BufferText(titleBuffer);
  flags = static_cast<std::int32_t>(ofn.Flags);
  filterIndex = static_cast<std::int32_t>(ofn.nFilterIndex);
  // Uses the index the user left selected, so filterIndex has to be updated first.
  filter = Widen(ChosenFilterEntry(Narrow(dialogFilter), filterIndex));
  return true;
}

bool CommonDialog::VBChooseColor(std::int32_t& colour, bool anyColour, bool fullOpen, bool disableFullOpen,
                                  HWND owner) {
  apiReturn_ = 0;
  extendedError_ = 0;
  CHOOSECOLORW cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = OwnerOrNone(owner);
  cc.rgbResult = static_cast<COLORREF>(colour);
  // The dialog writes the user's custom colours straight into the member array.
  cc.lpCustColors = CustomColors().data();
  cc.Flags = ChooseColorFlags(anyColour, fullOpen, disableFullOpen);

  apiReturn_ = ChooseColorW(&cc);
  if (apiReturn_ == 0) {
    extendedError_ = static_cast<std::int32_t>(CommDlgExtendedError());
    colour = -1;
    return false;
  }
  colour = static_cast<std::int32_t>(cc.rgbResult);
  return true;
}

// Filled once with the first 16 system colours; from then on the dialog keeps
// what the user defines there for the next call on this instance.
std::array<COLORREF, 16>& CommonDialog::CustomColors() {
  if (!customColorsFilled_) {
    for (int i = 0; i < 16; ++i) customColors_[static_cast<std::size_t>(i)] = GetSysColor(i);
    customColorsFilled_ = true;
  }
  return customColors_;
}

std::int32_t CommonDialog::CustomColor(int index) {
  if (index < 0 || index > 15) return -1;
  return static_cast<std::int32_t>(CustomColors()[static_cast<std::size_t>(index)]);
}

// Writing through CustomColors() fills the array first; otherwise the later first fill would
// overwrite this colour.
void CommonDialog::CustomColor(int index, std::int32_t colour) {
  if (index < 0 || index > 15) return;
  CustomColors()[static_cast<std::size_t>(index)] = static_cast<COLORREF>(colour);
}

}  // namespace quenby::dialogs
