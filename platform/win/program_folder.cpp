/*
 * Names the program's own folder: a folder set by SetProgramFolder wins, otherwise the
 * executable's, looked up once on first need and then remembered.
 */
#include "platform/win/program_folder.h"

#include <windows.h>

#include <string>
#include <utility>

namespace quenby {
namespace {

std::filesystem::path& Override() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path ExecutableFolder() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A path that does not fit is cut and reports the full buffer size, so 260 in a buffer of 260
    // means another round with 520.
    if (length < buffer.size()) {
      buffer.resize(length);
      break;
    }
    buffer.resize(buffer.size() * 2);  // long path: try a bigger buffer
  }
  return std::filesystem::path(buffer).parent_path();
}

}  // namespace

std::filesystem::path ProgramFolder() {
  if (!Override().empty()) return Override();
  static const std::filesystem::path folder = ExecutableFolder();
  return folder;
}

std::filesystem::path SetProgramFolder(std::filesystem::path folder) {
  return std::exchange(Override(), std::move(folder));
}

}  // namespace quenby
