#pragma once
// Whole-file reads and replacements for small files that must never be seen
// half written.
#include <windows.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace quenby::locker {

// The whole file, or nothing when it is missing, unreadable or larger than maxBytes.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

// Writes content to a new file beside the target, flushes it and moves it over
// the target in one step. On failure the target is untouched and the new file
// removed; the result is the Win32 error code (ERROR_SUCCESS on success).
DWORD ReplaceWholeFile(const std::filesystem::path& file, const std::string& content);

}  // namespace quenby::locker
