#include "locker/tests/machine_state.h"

#include <fstream>
#include <system_error>

#include "locker/win/password_store.h"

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
  std::filesystem::remove(file_, error);
  if (hadFile_) std::filesystem::rename(saved_, file_, error);
}

void PasswordFileGuard::Write(const std::string& content) const {
  std::ofstream out(file_, std::ios::binary | std::ios::trunc);
  out << content;
}

}  // namespace quenby::locker::testing
