// No password is left in freed memory: every heap block freed while a
// password goes from the edit box through a check (with the upgrade of an old
// record) and a store is searched for the password's forms before it is freed.
// A program of its own, since it replaces the global allocation functions.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "locker/core/password_record.h"
#include "locker/tests/machine_state.h"
#include "locker/win/password_store.h"
#include "locker/win/secret_text.h"

namespace {

std::atomic<bool> scanning{false};
std::atomic<int> blocksWithSecret{0};
constexpr std::size_t kHeader = 16;  // keeps the size and the alignment of new

// The forms the password takes on its way: as typed, folded, in UTF-8 and in
// the decimal record.
bool HoldsSecret(const unsigned char* data, std::size_t size) {
  static const std::wstring_view wide[] = {L"Wipe-Me-73", L"wipe-me-73"};
  static const std::string_view narrow[] = {"wipe-me-73", "WIPE-ME-73", "87738069457769455551"};
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (std::wstring_view w : wide) {
    if (bytes.find(std::string_view(reinterpret_cast<const char*>(w.data()), w.size() * sizeof(wchar_t))) !=
        std::string_view::npos) {
      return true;
    }
  }
  for (std::string_view n : narrow) {
    if (bytes.find(n) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

void* operator new(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (!block) throw std::bad_alloc();
  std::memcpy(block, &size, sizeof(size));
  return block + kHeader;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* pointer) noexcept {
  if (!pointer) return;
  unsigned char* block = static_cast<unsigned char*>(pointer) - kHeader;
  std::size_t size = 0;
  std::memcpy(&size, block, sizeof(size));
  if (scanning && HoldsSecret(static_cast<unsigned char*>(pointer), size)) ++blocksWithSecret;
  std::free(block);
}
void operator delete[](void* pointer) noexcept { operator delete(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { operator delete(pointer); }

namespace quenby::locker {
namespace {

class WipeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDigestIterations(1000);
    edit_ = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | ES_PASSWORD, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(edit_, nullptr);
  }
  void TearDown() override {
    scanning = false;
    DestroyWindow(edit_);
    SetDigestIterations(kDefaultIterations);
  }
  HWND edit_ = nullptr;
  testing::PasswordFileGuard file_;
};

TEST_F(WipeTest, TheSearchFindsAPasswordLeftInAFreedString) {
  scanning = true;
  { const std::wstring left(L"Wipe-Me-7391, kept in an ordinary string"); }
  scanning = false;
  EXPECT_EQ(blocksWithSecret.exchange(0), 1);
}

TEST_F(WipeTest, NoFreedBlockHoldsThePasswordAfterCheckUpgradeAndStore) {
  // "WIPE-ME-7391" as the decimal record of older versions held it.
  file_.Write("\"87738069457769455551\"\r\n");
  SetWindowTextW(edit_, L"Wipe-Me-73");
  blocksWithSecret = 0;
  scanning = true;
  {
    const SecretWide typed = SecretFromEditBox(edit_);
    EXPECT_EQ(checkpassword(typed.View()), PasswordCheck::Accepted);  // and upgraded to a digest
    SetDigestIterations(2000);
    EXPECT_EQ(checkpassword(typed.View()), PasswordCheck::Accepted);  // upgraded again
    EXPECT_EQ(checkpassword(L"Wipe-Me-74"), PasswordCheck::Refused);
    EXPECT_TRUE(storepassword(typed.View()).Ok());
  }
  scanning = false;
  EXPECT_EQ(blocksWithSecret.load(), 0);
}

}  // namespace
}  // namespace quenby::locker
