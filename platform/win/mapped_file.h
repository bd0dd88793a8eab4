#pragma once
// A file's bytes, read once: a small file is copied into memory; a larger
// one is mapped read-only where it lies and held open sharing reads only,
// so that nobody can rewrite or cut it while its bytes are read.
//
//   const MappedFile file(path);
//   if (!file.error.Ok()) show(file.error.text);
//   Parse(file.Bytes());
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "platform/win/handles.h"
#include "platform/win/system_message.h"

namespace quenby {

class MappedFile {
 public:
  MappedFile() = default;
  explicit MappedFile(const std::filesystem::path& path);

  // Empty for an empty file, or one that could not be read (see error).
  std::span<const std::uint8_t> Bytes() const {
    return view_ ? std::span<const std::uint8_t>(view_.get(), size_) : std::span<const std::uint8_t>(copy_);
  }
  SystemError error;

 private:
  struct Unmap {
    void operator()(const std::uint8_t* view) const;
  };
  KernelHandle file_;
  std::unique_ptr<const std::uint8_t, Unmap> view_;
  std::size_t size_ = 0;
  std::vector<std::uint8_t> copy_;  // a small file's bytes
};

}  // namespace quenby
