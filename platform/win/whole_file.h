#pragma once
// Small files read and replaced whole, with failures as SystemError.
// Replacing goes through a partial file (platform/core/file_replace.h), so the
// file is never seen half written.
//
//   const WholeFile file = ReadWholeFile(path, 4096);
//   if (!file.error.Ok()) show(file.error.text);
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/win/system_message.h"

namespace quenby {

struct WholeFile {
  std::string content;
  SystemError error;  // ERROR_FILE_TOO_LARGE when the file is larger than asked for
};

WholeFile ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes);
SystemError ReplaceWholeFile(const std::filesystem::path& file, std::string_view content);

}  // namespace quenby
