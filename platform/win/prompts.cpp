#include "platform/win/prompts.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/win/centre_on_owner.h"

namespace quenby {
namespace {

SystemPrompts& DefaultPrompts() {
  static SystemPrompts prompts;
  return prompts;
}

UiPrompts*& InstalledPrompts() {
  static UiPrompts* installed = nullptr;
  return installed;
}

// IDCANCEL has no case of its own and lands in the default with every unlisted id, so a caller
// that tests for Yes or Ok does not go ahead after a failure.
PromptAnswer AnswerFromId(int id) {
  switch (id) {
    case IDYES: return PromptAnswer::Yes;
    case IDNO: return PromptAnswer::No;
    case IDRETRY: return PromptAnswer::Retry;
    case IDOK: return PromptAnswer::Ok;
    default: return PromptAnswer::Cancel;  // also a failed MessageBoxW (0)
  }
}

}  // namespace

// Icon and buttons use separate bits of the style, so they can be joined with OR: Question with
// YesNo gives 0x20 | 0x4 = 0x24.
UINT MessageBoxStyle(PromptIcon icon, PromptButtons buttons) {
  UINT style = 0;
  switch (icon) {
    case PromptIcon::None: break;
    case PromptIcon::Information: style |= MB_ICONINFORMATION; break;
    case PromptIcon::Warning: style |= MB_ICONWARNING; break;
    case PromptIcon::Error: style |= MB_ICONERROR; break;
    case PromptIcon::Question: style |= MB_ICONQUESTION; break;
  }
  switch (buttons) {
    case PromptButtons::Ok: style |= MB_OK; break;
    case PromptButtons::OkCancel: style |= MB_OKCANCEL; break;
    case PromptButtons::YesNo: style |= MB_YESNO; break;
    case PromptButtons::YesNoCancel: style |= MB_YESNOCANCEL; break;
    case PromptButtons::RetryCancel: style |= MB_RETRYCANCEL; break;
  }
  return style;
}

PromptAnswer SystemPrompts::Message(const MessagePrompt& prompt) {
  // Without an owner the box would fall behind the program's windows.
  const UINT modality = prompt.owner ? MB_APPLMODAL : MB_TASKMODAL;
  // The system puts the box in the middle of the screen; it belongs over the window that asks.
  const UINT defaultButton = prompt.secondButtonDefault ? MB_DEFBUTTON2 : MB_DEFBUTTON1;
  const CentreOnOwner centre(prompt.owner);
  return AnswerFromId(MessageBoxW(prompt.owner, prompt.text.c_str(), prompt.title.c_str(),
                                  MessageBoxStyle(prompt.icon, prompt.buttons) | modality | defaultButton));
}

// A program that asks for a dialog without installing the real ones has a
// bug; answering "cancelled" would hide it as a user's choice.
[[noreturn]] static void NoDialogsInstalled(const char* dialog) {
  throw std::logic_error(std::string("The ") + dialog +
                         " dialog cannot be shown: no dialogs are installed (InstallPrompts).");
}

FileDialogResult SystemPrompts::OpenFile(const FileDialogRequest&) { NoDialogsInstalled("open file"); }
FileDialogResult SystemPrompts::SaveFile(const FileDialogRequest&) { NoDialogsInstalled("save file"); }
ColourResult SystemPrompts::ChooseColour(const ColourRequest&) { NoDialogsInstalled("colour"); }
FolderResult SystemPrompts::BrowseForFolder(const FolderRequest&) { NoDialogsInstalled("folder"); }

UiPrompts& Prompts() {
  UiPrompts* installed = InstalledPrompts();
  return installed ? *installed : DefaultPrompts();
}

// The returned pointer is null when the built-in prompts were in use; passing it back in later
// restores exactly the former state.
UiPrompts* InstallPrompts(UiPrompts* prompts) { return std::exchange(InstalledPrompts(), prompts); }

PromptAnswer ShowMessage(HWND owner, std::wstring text, std::wstring title, PromptIcon icon, PromptButtons buttons) {
  return Prompts().Message({owner, std::move(text), std::move(title), icon, buttons});
}

}  // namespace quenby
