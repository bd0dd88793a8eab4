/*
 * Checks that AddBackslash appends a backslash unless the path already ends in one, for wide and
 * narrow strings.
 */
#include "platform/core/add_backslash.h"

#include <gtest/gtest.h>

namespace quenby {
namespace {

TEST(AddBackslashTest, AppendsExactlyOneBackslash) {
  struct Case {
    const wchar_t* path;
    const wchar_t* expected;
  } cases[] = {
      {L"C:\\Tools", L"C:\\Tools\\"},
      {L"C:\\", L"C:\\"},
      {L"", L"\\"},
      {L"\\\\server\\share", L"\\\\server\\share\\"},
      {L"C:\\Tools/", L"C:\\Tools/\\"},  // only a backslash counts
  };
  for (const Case& c : cases) EXPECT_EQ(AddBackslash(std::wstring(c.path)), c.expected) << c.path;
  // The narrow form must agree, down to the empty path, which still gains its backslash.
  EXPECT_EQ(AddBackslash(std::string("C:\\Tools")), "C:\\Tools\\");
  EXPECT_EQ(AddBackslash(std::string()), "\\");
}

}  // namespace
}  // namespace quenby
