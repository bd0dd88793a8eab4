#pragma once
// Text typed as a password: wiped from memory when it goes, so that nothing
// typed is kept longer than the check.
#include <windows.h>

#include <string>

namespace quenby::locker {

class SecretText {
 public:
  SecretText() = default;
  explicit SecretText(std::wstring text) : text_(std::move(text)) {}
  ~SecretText() { Wipe(); }
  SecretText(SecretText&& other) noexcept : text_(std::move(other.text_)) { other.Wipe(); }
  SecretText& operator=(SecretText&&) = delete;
  SecretText(const SecretText&) = delete;
  SecretText& operator=(const SecretText&) = delete;

  const std::wstring& Text() const { return text_; }

  // The content of an edit control.
  static SecretText FromWindow(HWND edit);

 private:
  void Wipe() {
    if (!text_.empty()) SecureZeroMemory(text_.data(), text_.size() * sizeof(wchar_t));
    text_.clear();
  }
  std::wstring text_;
};

// The same for bytes (UTF-8 forms of a password).
class SecretBytes {
 public:
  explicit SecretBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  ~SecretBytes() {
    if (!bytes_.empty()) SecureZeroMemory(bytes_.data(), bytes_.size());
  }
  SecretBytes(const SecretBytes&) = delete;
  SecretBytes& operator=(const SecretBytes&) = delete;

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace quenby::locker
