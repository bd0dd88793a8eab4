/*
 * Builds a shell link in memory through IShellLinkW, then writes it to disk through the
 * IPersistFile interface of the same object. Creating the link, setting its path and saving it
 * decide the result.
 */
#include "locker/win/shortcut.h"

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>

#include "platform/win/handles.h"

namespace quenby::locker {

bool createshortcut(std::wstring_view target, std::wstring_view linkFile, std::wstring_view arguments) {
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(link.put())))) {
    return false;
  }
  // A string_view need not end in a null, which SetPath requires.
  const std::wstring targetText(target);
  if (FAILED(link->SetPath(targetText.c_str()))) return false;
  link->SetIconLocation(targetText.c_str(), 0);
  if (!arguments.empty()) link->SetArguments(std::wstring(arguments).c_str());
  link->Resolve(nullptr, SLR_NO_UI | SLR_UPDATE);
  ComPtr<IPersistFile> file = link.As<IPersistFile>();
  return file && SUCCEEDED(file->Save(std::wstring(linkFile).c_str(), TRUE));
}

}  // namespace quenby::locker
