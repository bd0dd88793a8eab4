#pragma once
// Running a command-line tool (ImageMagick, icotool) from the Linux tree's
// tests and reading what it prints.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quenby::testing {

using Bytes = std::vector<std::uint8_t>;

// Standard output of a shell command; fails the test when it does not exit 0.
Bytes CommandOutput(const std::string& command);
// A path in single quotes, for a shell command line.
std::string Quoted(const std::filesystem::path& path);

}  // namespace quenby::testing
