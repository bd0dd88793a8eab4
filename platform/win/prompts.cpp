#include "platform/win/prompts.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/win/work_area_placement.h"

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

PromptAnswer AnswerFromId(int id) {
  switch (id) {
    case IDYES: return PromptAnswer::Yes;
    case IDNO: return PromptAnswer::No;
    case IDRETRY: return PromptAnswer::Retry;
    case IDOK: return PromptAnswer::Ok;
    default: return PromptAnswer::Cancel;  // also a failed MessageBoxW (0)
  }
}

// While a message box of this thread opens: the owner it is centred on, and the hook that does it.
struct CentringOnOwner {
  HWND owner = nullptr;
  HHOOK hook = nullptr;
};
thread_local CentringOnOwner tCentring;

// The box's first activation, before it is drawn: centred on its owner, inside the work area.
LRESULT CALLBACK CentreBoxOnOwner(int code, WPARAM wParam, LPARAM lParam) {
  const HHOOK hook = tCentring.hook;
  const HWND box = reinterpret_cast<HWND>(wParam);
  wchar_t className[16] = {};
  if (code == HCBT_ACTIVATE && tCentring.owner && GetClassNameW(box, className, 16) &&
      std::wstring_view(className) == L"#32770") {
    RECT owner{};
    RECT rect{};
    if (GetWindowRect(tCentring.owner, &owner) && GetWindowRect(box, &rect)) {
      const int width = rect.right - rect.left;
      const int height = rect.bottom - rect.top;
      MoveInsideWorkArea(box, {owner.left + (owner.right - owner.left - width) / 2,
                               owner.top + (owner.bottom - owner.top - height) / 2});
    }
    tCentring.owner = nullptr;  // once: boxes the box itself opens are left alone
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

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
  const CentringOnOwner outer = tCentring;
  tCentring = {prompt.owner && IsWindowVisible(prompt.owner) ? prompt.owner : nullptr, nullptr};
  if (tCentring.owner) tCentring.hook = SetWindowsHookExW(WH_CBT, &CentreBoxOnOwner, nullptr, GetCurrentThreadId());
  const int answer = MessageBoxW(prompt.owner, prompt.text.c_str(), prompt.title.c_str(),
                                 MessageBoxStyle(prompt.icon, prompt.buttons) | modality);
  if (tCentring.hook) UnhookWindowsHookEx(tCentring.hook);
  tCentring = outer;
  return AnswerFromId(answer);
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

UiPrompts* InstallPrompts(UiPrompts* prompts) { return std::exchange(InstalledPrompts(), prompts); }

PromptAnswer ShowMessage(HWND owner, std::wstring text, std::wstring title, PromptIcon icon, PromptButtons buttons) {
  return Prompts().Message({owner, std::move(text), std::move(title), icon, buttons});
}

}  // namespace quenby
