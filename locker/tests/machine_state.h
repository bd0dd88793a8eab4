#pragma once
// Keeps the test prefix as the tests found it: the password file is set aside
// for the test's lifetime and put back afterwards.
#include <filesystem>
#include <string>

namespace quenby::locker::testing {

class PasswordFileGuard {
 public:
  PasswordFileGuard();
  ~PasswordFileGuard();
  PasswordFileGuard(const PasswordFileGuard&) = delete;
  PasswordFileGuard& operator=(const PasswordFileGuard&) = delete;

  // Writes the file's whole content as given (for old or damaged records).
  void Write(const std::string& content) const;

 private:
  std::filesystem::path file_;
  std::filesystem::path saved_;
  bool hadFile_ = false;
};

// The list of locked folders under HKEY_CURRENT_USER, empty while the test
// runs and removed when it goes.
class LockedFolderListCleanup {
 public:
  LockedFolderListCleanup();
  ~LockedFolderListCleanup();
  LockedFolderListCleanup(const LockedFolderListCleanup&) = delete;
  LockedFolderListCleanup& operator=(const LockedFolderListCleanup&) = delete;
};

// Removes, when it goes, everything an installation writes, including what
// uninstalling leaves for the restart, and the shell keys a start without arguments writes.
class InstallationCleanup {
 public:
  InstallationCleanup() = default;
  ~InstallationCleanup();
  InstallationCleanup(const InstallationCleanup&) = delete;
  InstallationCleanup& operator=(const InstallationCleanup&) = delete;
};

}  // namespace quenby::locker::testing
