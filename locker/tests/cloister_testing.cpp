/*
 * Helpers shared by the locker's UI tests; SetTestPassword works through the password store's
 * process-wide iteration count.
 */
#include "locker/tests/cloister_testing.h"

#include <fstream>
#include <iterator>

#include "locker/win/password_store.h"
#include "platform/testing/test_paths.h"

namespace quenby::locker::testing {

std::filesystem::path CloisterExe() { return quenby::testing::BinaryPath("locker/win/Cloister.exe"); }

std::wstring Quoted(const std::filesystem::path& path) { return L"\"" + path.wstring() + L"\""; }

std::string ReadAll(const std::filesystem::path& file) {
  // Binary mode keeps CR LF as it stands in the file.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsMessageBox(HWND hwnd) {
  wchar_t name[16] = L"";
  GetClassNameW(hwnd, name, 16);
  return std::wstring(name) == L"#32770";
}

void SetTestPassword(const std::wstring& password) {
  const std::uint32_t previous = DigestIterations();
  // A low count makes hashing quick; the earlier one is put back for whatever runs next in this
  // process.
  SetDigestIterations(1000);
  storepassword(password);
  SetDigestIterations(previous);
}

}  // namespace quenby::locker::testing
