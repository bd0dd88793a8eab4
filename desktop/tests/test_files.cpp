/*
 * Reads and writes whole files as raw bytes, reads attributes and tells Wine from Windows.
 */
#include "desktop/tests/test_files.h"

#include <fstream>
#include <iterator>

namespace quenby::desktop::testing {

std::string BytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // Replaces earlier contents; the temporary stream closes at the end of the statement.
  std::ofstream(file, std::ios::binary) << bytes;
}

DWORD AttributesOf(const std::filesystem::path& path) {
  return GetFileAttributesW(path.c_str()) & ~FILE_ATTRIBUTE_DIRECTORY;
}

// Wine's ntdll exports this function, Windows' does not.
bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

}  // namespace quenby::desktop::testing
