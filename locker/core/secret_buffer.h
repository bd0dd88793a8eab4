#pragma once
// Text that is, or is made from, a password. It lives in one heap buffer of
// its own that is wiped before it is freed or given up: a move hands the
// buffer over and leaves nothing behind (no small-string copy stays in the
// moved-from object), and growing wipes the old buffer. Build secrets in it
// from the first character on; never pass through std::string.
#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>

namespace quenby::locker {

// Zeroes memory in a way the compiler may not leave out.
void WipeMemory(void* data, std::size_t bytes);

template <typename Char>
class SecretBuffer {
 public:
  SecretBuffer() = default;
  explicit SecretBuffer(std::size_t size) { Resize(size); }
  explicit SecretBuffer(std::basic_string_view<Char> text) {
    Resize(text.size());
    if (!text.empty()) std::memcpy(data_, text.data(), text.size() * sizeof(Char));
  }
  ~SecretBuffer() { Release(); }
  SecretBuffer(SecretBuffer&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  SecretBuffer& operator=(SecretBuffer&& other) noexcept {
    if (this != &other) {
      Release();
      data_ = std::exchange(other.data_, nullptr);
      size_ = std::exchange(other.size_, 0);
      capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
  }
  SecretBuffer(const SecretBuffer&) = delete;
  SecretBuffer& operator=(const SecretBuffer&) = delete;

  Char* Data() { return data_; }
  const Char* Data() const { return data_; }
  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  std::basic_string_view<Char> View() const { return {data_ ? data_ : Empty_(), size_}; }

  // New characters are zero; a larger buffer is a new one and the old is wiped.
  void Resize(std::size_t size) {
    if (size > capacity_) {
      Char* grown = new Char[size + 1]();
      if (size_ != 0) std::memcpy(grown, data_, size_ * sizeof(Char));
      Release();
      data_ = grown;
      capacity_ = size;
    } else if (size < size_) {
      WipeMemory(data_ + size, (size_ - size) * sizeof(Char));
    }
    size_ = size;
  }
  void Append(Char c) {
    Resize(size_ + 1);
    data_[size_ - 1] = c;
  }

 private:
  static const Char* Empty_() {
    static const Char none{};
    return &none;
  }
  void Release() {
    if (data_) {
      WipeMemory(data_, (capacity_ + 1) * sizeof(Char));
      delete[] data_;
    }
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
  }

  Char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

using SecretBytes = SecretBuffer<char>;
using SecretWide = SecretBuffer<wchar_t>;

}  // namespace quenby::locker
