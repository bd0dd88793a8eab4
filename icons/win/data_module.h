#pragma once
// Opening a module as data only once our own check has read it. The system's
// resource functions trust a module's resource directory and read wherever it
// points, so a damaged or truncated module must never reach them.
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/error.h"
#include "platform/win/handles.h"

namespace quenby::icons {

struct DataModule {
  // Held open, sharing reads only, from the check until the module is
  // released: nobody can rewrite the file between our check and the system's
  // reading of it.
  KernelHandle file;
  Module module;         // open when the file is a sound module the loader took
  bool damaged = false;  // a module whose headers or resources run outside the file
  std::wstring refusal;  // why it is not open: the system's text or what is damaged
  std::uint64_t fileSize = 0;
};

// Raised (as error 1049 of the class that opened it) for a module that
// DataModule found damaged: a caller can tell it from a file that is simply
// no module, and say why the file cannot be read.
class ModuleDamagedError : public ObjectError {
 public:
  using ObjectError::ObjectError;
};

// Checks the file through a read-only mapping, then opens it as data (no code
// of it runs) when it is sound.
DataModule OpenDataModule(const std::filesystem::path& path);

// Raises 1049 for a module that was not opened: ModuleDamagedError when it is
// damaged, else ObjectError with the system's text.
[[noreturn]] void RaiseNotOpened(const DataModule& module, std::string_view className);

}  // namespace quenby::icons
