#include "dialogs/win/common_dialog.h"

#include <commdlg.h>

#include <vector>

#include "dialogs/core/dialog_flags.h"
#include "dialogs/core/filter_text.h"
#include "dialogs/win/name_buffer.h"
#include "platform/win/centre_on_owner.h"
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

}  // namespace

bool CommonDialog::ShowSaveFile(SaveFileCall& call) {
  apiReturn_ = 0;
  extendedError_ = 0;
  const std::wstring dialogFilter = Widen(DialogFilterText(Narrow(call.filter), FilterSeparators::BarsAndColons));
  std::vector<wchar_t> nameBuffer = NameBuffer(call.fileName, kNameBufferSize);
  std::vector<wchar_t> titleBuffer = NameBuffer(call.fileTitle, kNameBufferSize);

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = call.owner;
  ofn.lpstrFilter = dialogFilter.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(call.filterIndex);
  ofn.lpstrFile = nameBuffer.data();
  ofn.nMaxFile = static_cast<DWORD>(nameBuffer.size());
  ofn.lpstrFileTitle = titleBuffer.data();
  ofn.nMaxFileTitle = static_cast<DWORD>(titleBuffer.size());
  ofn.lpstrInitialDir = call.initialFolder.empty() ? nullptr : call.initialFolder.c_str();
  ofn.lpstrTitle = call.title.empty() ? nullptr : call.title.c_str();
  ofn.lpstrDefExt = call.defaultExtension.empty() ? nullptr : call.defaultExtension.c_str();
  ofn.Flags = SaveDialogFlags(static_cast<std::uint32_t>(call.flags), call.overwritePrompt);

  {
    const CentreOnOwner centre(call.owner);
    apiReturn_ = GetSaveFileNameW(&ofn);
  }
  if (apiReturn_ == 0) {
    extendedError_ = static_cast<std::int32_t>(CommDlgExtendedError());
    call.fileName.clear();
    call.fileTitle.clear();
    call.filter.clear();
    call.flags = 0;
    call.filterIndex = 0;
    return false;
  }
  call.fileName = BufferText(nameBuffer);
  call.fileTitle = BufferText(titleBuffer);
  call.flags = static_cast<std::int32_t>(ofn.Flags);
  call.filterIndex = static_cast<std::int32_t>(ofn.nFilterIndex);
  call.filter = Widen(ChosenFilterEntry(Narrow(dialogFilter), call.filterIndex));
  return true;
}

bool CommonDialog::ChooseColour(ColourCall& call) {
  apiReturn_ = 0;
  extendedError_ = 0;
  CHOOSECOLORW cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = call.owner;
  cc.rgbResult = static_cast<COLORREF>(call.colour);
  cc.lpCustColors = CustomColors().data();
  cc.Flags = ChooseColorFlags(call.anyColour, call.fullOpen, call.preventFullOpen);

  {
    const CentreOnOwner centre(call.owner);
    apiReturn_ = ChooseColorW(&cc);
  }
  if (apiReturn_ == 0) {
    extendedError_ = static_cast<std::int32_t>(CommDlgExtendedError());
    call.colour = -1;
    return false;
  }
  call.colour = static_cast<std::int32_t>(cc.rgbResult);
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
