#include "icons/win/data_module.h"

#include <algorithm>
#include <memory>

#include "icons/core/icon_file.h"
#include "icons/core/module_check.h"
#include "platform/win/system_message.h"
#include "platform/win/text.h"

namespace quenby::icons {
namespace {

// Lets a unique_ptr unmap the view on every way out of the check; it is not called for a null
// view.
struct UnmapView {
  void operator()(const void* view) const { UnmapViewOfFile(view); }
};
using MappedView = std::unique_ptr<const std::uint8_t, UnmapView>;

// The check's verdict on the file, or the refusal when it cannot be read.
DataModule CheckFile(const std::filesystem::path& path) {
  DataModule result;
  result.file.reset(
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  const HANDLE file = result.file.get();
  LARGE_INTEGER size{};
  if (!result.file || !GetFileSizeEx(file, &size)) {
    result.refusal = SystemError::Last(L"The file could not be opened.").text;
    return result;
  }
  result.fileSize = static_cast<std::uint64_t>(size.QuadPart);
  ModuleCheck check;  // an empty file cannot be mapped, and is no module
  if (result.fileSize != 0) {
    KernelHandle mapping(CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr));
    MappedView view(mapping ? static_cast<const std::uint8_t*>(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0))
                            : nullptr);
    if (!view) {
      result.refusal = SystemError::Last(L"The file could not be read.").text;
      return result;
    }
    check = CheckModule({view.get(), static_cast<std::size_t>(result.fileSize)});
  }
  if (check.verdict == ModuleVerdict::NotAModule) {
    result.refusal = SystemError::Of(ERROR_BAD_EXE_FORMAT, L"The file is not a program or library.").text;
  } else if (check.verdict == ModuleVerdict::Damaged) {
    result.damaged = true;
    result.refusal = L"The module is damaged or truncated: " + Widen(check.problem);
  }
  return result;
}

}  // namespace

DataModule OpenDataModule(const std::filesystem::path& path) {
  DataModule result = CheckFile(path);
  if (!result.refusal.empty()) {
    result.file.reset();
    return result;
  }
  result.module.reset(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  if (!result.module) result.refusal = SystemError::Last(L"The module could not be opened as data.").text;
  return result;
}

void RaiseNotOpened(const DataModule& module, std::string_view className) {
  // Both classes that open modules number this error 1049.
  const std::int32_t number = ObjectErrorNumber(kIconModuleDamaged);
  // ModuleDamagedError is also an ObjectError, so a caller that wants to tell them apart has to
  // catch it first.
  if (module.damaged) throw ModuleDamagedError(number, Narrow(module.refusal), ErrorSource(className));
  throw ObjectError(number, Narrow(module.refusal), ErrorSource(className));
}

}  // namespace quenby::icons
