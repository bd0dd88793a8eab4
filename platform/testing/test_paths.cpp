/*
 * Turns paths relative to the source or build tree into host paths, and gives tests temporary
 * folders that clean up after themselves.
 */
#include "platform/testing/test_paths.h"

#include <atomic>
#include <chrono>
#include <string>
#include <system_error>

namespace quenby::testing {
namespace {

std::filesystem::path HostPath(std::string_view unixPath, std::string_view relative) {
#ifdef _WIN32
  // Wine maps the Linux root to drive Z:.
  std::string windows = "Z:" + std::string(unixPath);
  for (char& c : windows) {
    // For example, /home/a/src becomes Z:\home\a\src.
    if (c == '/') c = '\\';
  }
  return std::filesystem::path(windows) / std::filesystem::path(relative).make_preferred();
#else
  return std::filesystem::path(unixPath) / relative;
#endif
}

}  // namespace

std::filesystem::path SourcePath(std::string_view relative) { return HostPath(QUENBY_SOURCE_DIR, relative); }

std::filesystem::path BinaryPath(std::string_view relative) { return HostPath(QUENBY_BINARY_DIR, relative); }

TempFolder::TempFolder() {
  static std::atomic<unsigned> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  // The counter keeps folders apart when one process makes two within the same clock tick.
  path_ = std::filesystem::temp_directory_path() /
          ("quenby-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload reports a failed removal, such as a file still in use, without
  // throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace quenby::testing
