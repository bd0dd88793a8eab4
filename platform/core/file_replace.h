#pragma once
// Replacing a file's whole content so that nobody ever sees it half written:
// the new content goes to a uniquely named partial file beside the target, is
// flushed, and is renamed over the target in one step. On failure the target
// is as it was and the partial file is gone.
//
//   const FileReplaceResult result = ReplaceFileContent(path, bytes);
//   if (!result.Ok()) report(result.error.message());
//
// The Windows tree implements it with Win32 (error codes of the system
// category are Win32 codes), the Linux tree with POSIX.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

namespace quenby {

// The step that failed; callers that report the two halves differently
// (the file could not be made, or not be written) tell them apart by it.
enum class FileReplaceStep { None, Create, Write, Replace };

struct FileReplaceResult {
  FileReplaceStep failedStep = FileReplaceStep::None;
  std::error_code error;

  bool Ok() const { return failedStep == FileReplaceStep::None; }
};

FileReplaceResult ReplaceFileContent(const std::filesystem::path& target, std::string_view content);

inline FileReplaceResult ReplaceFileContent(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
  return ReplaceFileContent(target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace quenby
