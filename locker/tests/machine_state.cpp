#include "locker/tests/machine_state.h"

#include <fstream>
#include <system_error>

#include "locker/win/installation.h"
#include "locker/win/password_store.h"
#include "locker/win/pending_removal.h"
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

namespace {
void RemoveLockedFolderList() {
  DeleteRegistryKeyTree(HKEY_CURRENT_USER, L"Software\\Quenby\\Cloister");
  RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Quenby");  // only when nothing else is in it
}
}  // namespace

LockedFolderListCleanup::LockedFolderListCleanup() { RemoveLockedFolderList(); }
LockedFolderListCleanup::~LockedFolderListCleanup() { RemoveLockedFolderList(); }

InstallationCleanup::~InstallationCleanup() {
  const InstallLayout layout = CurrentLayout();
  std::error_code error;
  std::filesystem::remove_all(Widen(layout.vendorFolder), error);
  std::filesystem::remove(Widen(layout.uninstallerCopy), error);
  std::filesystem::remove_all(Widen(layout.startMenuFolder), error);
  DeleteRegistryKeyTree(HKEY_LOCAL_MACHINE, Widen(UninstallEntryKey()));
  shellregistration(true);
  // What an uninstall left for the system to remove at its next restart.
  CancelRemovalAtRestart({Widen(layout.installedProgram), Widen(layout.uninstallerCopy), Widen(layout.installFolder),
                          Widen(layout.vendorFolder)});
}

}  // namespace quenby::locker::testing
