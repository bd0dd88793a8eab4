/*
 * Checks that a typed folder text is reduced to one plain spelling, so that variants such as
 * "C:\Data\.." can be recognised as the drive root.
 */
#include "desktop/core/folder_text.h"

#include <gtest/gtest.h>

namespace quenby::desktop {
namespace {

// Each path component loses its trailing dots and spaces: "Data. . " becomes "Data" and "x.."
// becomes "x". A component made only of them vanishes, so "C:\..." is the root. For network paths,
// the share is the floor that ".." cannot pass.
TEST(FolderTextTest, NamesThePathTheSystemWouldUse) {
  struct Case {
    const wchar_t* typed;
    const wchar_t* cleaned;
  } cases[] = {
      {L"D:\\Icons", L"D:\\Icons"},
      {L"D:\\Icons\\", L"D:\\Icons"},
      {L"D:/Icons/Old", L"D:\\Icons\\Old"},
      {L"C:\\.", L"C:\\"},
      {L"C:\\", L"C:\\"},
      {L"C:\\Data\\..", L"C:\\"},
      {L"C:\\..\\..\\Data", L"C:\\Data"},  // never above the root
      {L"C:\\Data\\.\\Old\\..\\New", L"C:\\Data\\New"},
      {L"C:\\Data ", L"C:\\Data"},  // an existing folder typed with a trailing space
      {L"C:\\Data. . \\x..", L"C:\\Data\\x"},
      {L"C:\\...", L"C:\\"},
      {L"C:\\ ", L"C:\\"},
      {L"\\\\?\\C:\\", L"C:\\"},
      {L"\\\\?\\C:\\Data\\..", L"C:\\"},
      {L"\\\\?\\UNC\\server\\share\\x\\..", L"\\\\server\\share"},
      {L"\\\\server\\share\\", L"\\\\server\\share"},
      {L"\\\\server\\share\\..\\..", L"\\\\server\\share"},
      {L"Data\\..\\Other", L"Other"},  // relative stays relative
      {L"C:Data", L"C:Data"},
      {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanFolderText(c.typed), c.cleaned) << c.typed;
}

}  // namespace
}  // namespace quenby::desktop
