#pragma once
// The UI-prompt seam: every message box, file, colour and folder dialog goes
// through Prompts(), so tests can answer them without a modal box.
//
//   if (Prompts().Message({owner, L"Replace it?", AppTitle(), PromptIcon::Question,
//                          PromptButtons::YesNo}) == PromptAnswer::Yes) ...
//
// Programs: SystemPrompts shows real message boxes and cancels every dialog;
// Tessera installs a subclass that shows the real dialogs (dialogs/) at start
// with InstallPrompts(). Tests: platform/testing/scripted_prompts.h.
#include <windows.h>

#include <array>
#include <string>

namespace quenby {

enum class PromptIcon { None, Information, Warning, Error, Question };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No, Retry };

struct MessagePrompt {
  HWND owner = nullptr;
  std::wstring text;
  std::wstring title;
  PromptIcon icon = PromptIcon::None;
  PromptButtons buttons = PromptButtons::Ok;
  bool secondButtonDefault = false;  // Enter answers No (of Yes and No), Cancel (of OK and Cancel)
};

// The fields of an OPENFILENAME that callers set; filter is "desc|pattern|..."
// text as the callers write it.
struct FileDialogRequest {
  HWND owner = nullptr;
  std::wstring title;
  std::wstring filter;
  DWORD filterIndex = 1;
  std::wstring fileName;
  std::wstring fileTitle;
  std::wstring initialFolder;
  std::wstring defaultExtension;
  DWORD flags = 0;
};

struct FileDialogResult {
  bool confirmed = false;
  std::wstring fileName;   // full path
  std::wstring fileTitle;  // name without folder
  DWORD filterIndex = 0;
  DWORD flags = 0;
  DWORD extendedError = 0;  // CommDlgExtendedError; 0 when the user cancelled
};

struct ColourRequest {
  HWND owner = nullptr;
  COLORREF initial = 0;
  bool anyColour = true;
  bool fullOpen = false;
  bool preventFullOpen = false;
  std::array<COLORREF, 16>* customColours = nullptr;  // kept by the caller between calls
};

struct ColourResult {
  bool confirmed = false;
  COLORREF colour = 0;
  DWORD extendedError = 0;
};

struct FolderRequest {
  HWND owner = nullptr;
  std::wstring title;
  std::wstring initialFolder;
  std::wstring rootFolder;  // empty: the desktop
  UINT flags = 0;           // BIF_* flags
};

struct FolderResult {
  bool confirmed = false;
  std::wstring path;  // empty when cancelled or the item has no file-system path
  std::wstring displayName;
};

class UiPrompts {
 public:
  virtual ~UiPrompts() = default;
  virtual PromptAnswer Message(const MessagePrompt& prompt) = 0;
  virtual FileDialogResult OpenFile(const FileDialogRequest& request) = 0;
  virtual FileDialogResult SaveFile(const FileDialogRequest& request) = 0;
  virtual ColourResult ChooseColour(const ColourRequest& request) = 0;
  virtual FolderResult BrowseForFolder(const FolderRequest& request) = 0;
};

// Real message boxes; asking for a dialog throws std::logic_error until a
// subclass that shows the dialogs is installed.
class SystemPrompts : public UiPrompts {
 public:
  PromptAnswer Message(const MessagePrompt& prompt) override;
  FileDialogResult OpenFile(const FileDialogRequest& request) override;
  FileDialogResult SaveFile(const FileDialogRequest& request) override;
  ColourResult ChooseColour(const ColourRequest& request) override;
  FolderResult BrowseForFolder(const FolderRequest& request) override;
};

// The installed prompts (a SystemPrompts until something else is installed).
UiPrompts& Prompts();
// Installs prompts (nullptr: back to SystemPrompts); returns the previous ones.
// The caller keeps the object alive while it is installed.
UiPrompts* InstallPrompts(UiPrompts* prompts);

// Shorthand for the common case.
PromptAnswer ShowMessage(HWND owner, std::wstring text, std::wstring title, PromptIcon icon = PromptIcon::Information,
                         PromptButtons buttons = PromptButtons::Ok);

// The MessageBox style bits for an icon and a button set (exposed for tests).
UINT MessageBoxStyle(PromptIcon icon, PromptButtons buttons);

}  // namespace quenby
