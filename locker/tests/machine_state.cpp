/*
 * Sets machine-wide state aside for a test and clears up after it. The guard renames the password
 * file when built and renames it back when destroyed, so a test may write or delete the file in
 * between. The cleanup does its work in the destructor alone.
 */
#include "locker/tests/machine_state.h"

#include <fstream>
#include <system_error>

#include "locker/win/installation.h"
#include "locker/win/password_store.h"
#include "locker/win/places.h"
#include "locker/win/registry.h"
#include "platform/win/text.h"

namespace quenby::locker::testing {

PasswordFileGuard::PasswordFileGuard() : file_(PasswordFile()) {
  saved_ = file_;
  saved_ += L".test-saved";
  std::error_code error;
  hadFile_ = std::filesystem::exists(file_, error);
  if (hadFile_) std::filesystem::rename(file_, saved_, error);
}

PasswordFileGuard::~PasswordFileGuard() {
  std::error_code error;
  // The test's own file goes first, which frees the name for the saved one. The error_code
  // overloads report failures without throwing from a destructor.
  std::filesystem::remove(file_, error);
  if (hadFile_) std::filesystem::rename(saved_, file_, error);
}

void PasswordFileGuard::Write(const std::string& content) const {
  std::ofstream out(file_, std::ios::binary | std::ios::trunc);
  out << content;
}

InstallationCleanup::~InstallationCleanup() {
  const InstallLayout layout = CurrentLayout();
  std::error_code error;
  std::filesystem::remove_all(Widen(layout.vendorFolder), error);
  std::filesystem::remove(Widen(layout.uninstallerCopy), error);
  std::filesystem::remove_all(Widen(layout.startMenuFolder), error);
  DeleteRegistryKeyTree(HKEY_LOCAL_MACHINE, Widen(UninstallEntryKey()));
  shellregistration(true);
}

}  // namespace quenby::locker::testing
