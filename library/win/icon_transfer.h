#pragma once
// An icon leaving the library other than by export: copied to the clipboard
// or dragged out of the list. Either way it travels as a file (a .ico in a
// folder of ours in the temporary folder, named as export names it) and, on
// the clipboard, also as a picture (its largest image, with its alpha).
//
//   std::wstring problem;
//   if (!CopyIconToClipboard(window, icon, problem)) ShowMessage(window, problem, ...);
//   DragIconOut(icon, problem);  // from the list's begin-drag notification
#include <windows.h>
#include <objidl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "icons/core/icon_file.h"
#include "platform/win/handles.h"

namespace quenby::library {

// Memory handed to the clipboard or to a drop target, freed unless released.
inline void FreeGlobal(HGLOBAL memory) { GlobalFree(memory); }
using GlobalMemory = UniqueHandle<handle_traits::NullInvalid<HGLOBAL, FreeGlobal>>;

// Where copied and dragged icons are written: "Tessera icons" in the user's
// temporary folder. The folder's earlier files are removed first: the
// clipboard names only the latest.
std::filesystem::path TransferFolder();

// Writes the icon there; empty with `problem` set when it cannot be written.
std::filesystem::path WriteTransferFile(const icons::IconFile& icon, std::wstring& problem);

// A CF_HDROP block naming the files, as the shell's own drops do.
GlobalMemory DropFilesBlock(const std::vector<std::filesystem::path>& files);

// A CF_DIBV5 block of the icon's largest image that passes the image check:
// 32 bits, bottom-up, straight alpha. Null when no image can be drawn.
GlobalMemory PictureBlock(const icons::IconFile& icon);

// Puts the icon on the clipboard as a file and as a picture.
bool CopyIconToClipboard(HWND owner, const icons::IconFile& icon, std::wstring& problem);

// The data a drag carries: the file, as CF_HDROP.
ComPtr<IDataObject> MakeFileDataObject(const std::filesystem::path& file);

// Runs the drag of the icon until the mouse button is released or Esc is
// pressed. False with `problem` set when the file cannot be written.
bool DragIconOut(const icons::IconFile& icon, std::wstring& problem);

}  // namespace quenby::library
