// Replacing a file through a partial file beside it.
#include "platform/core/file_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/testing/test_paths.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace quenby {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t EntriesIn(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(FileReplace, ReplacesTheWholeContentAndLeavesNoPartialFile) {
  testing::TempFolder folder;
  const fs::path target = folder / "record.txt";
  std::ofstream(target, std::ios::binary) << "a much longer old content";
  const FileReplaceResult result = ReplaceFileContent(target, std::string_view("new"));
  EXPECT_TRUE(result.Ok()) << result.error.message();
  EXPECT_EQ(ReadAll(target), "new");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

// The partial file is complete when the rename is refused: the old file must
// survive it and the partial file must go.
TEST(FileReplace, ARefusedReplacementKeepsTheOldFileAndRemovesThePartialFile) {
  testing::TempFolder folder;
#ifdef _WIN32
  const fs::path target = folder / "held.txt";
  std::ofstream(target, std::ios::binary) << "old";
  // Held open by another program that does not share deletion: it cannot be replaced.
  const HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const FileReplaceResult result = ReplaceFileContent(target, std::string_view("new content"));
  CloseHandle(held);
  EXPECT_EQ(ReadAll(target), "old");
#else
  // A folder of that name cannot be replaced by a file.
  const fs::path target = folder / "folder";
  fs::create_directory(target);
  std::ofstream(target / "inside.txt", std::ios::binary) << "old";
  const FileReplaceResult result = ReplaceFileContent(target, std::string_view("new content"));
  EXPECT_EQ(ReadAll(target / "inside.txt"), "old");
#endif
  EXPECT_EQ(result.failedStep, FileReplaceStep::Replace);
  EXPECT_TRUE(result.error);
  EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "no partial file is left beside the target";
}

}  // namespace
}  // namespace quenby
