#include "icons/core/icon_source_types.h"

#include <gtest/gtest.h>

namespace quenby::icons {
namespace {

TEST(IconSourceTypesTest, EveryTypeThatHoldsIconsIsInBothFiltersAndNoOtherIs) {
  struct Case {
    const char* file;
    IconSourceKind kind;
  };
  const Case cases[] = {
      {"C:\\a\\b.ico", IconSourceKind::IconFile},
      {"b.ICO", IconSourceKind::IconFile},
      {"set.icl", IconSourceKind::Module},
      {"app.exe", IconSourceKind::Module},
      {"Shell32.Dll", IconSourceKind::Module},
      {"desk.cpl", IconSourceKind::Module},
      {"ctl.ocx", IconSourceKind::Module},
      {"saver.scr", IconSourceKind::Module},
      {"imageres.dll.mun", IconSourceKind::Module},
      {"notes.txt", IconSourceKind::None},
      {"C:\\a.b\\icons", IconSourceKind::None},
      {"x.dll.bak", IconSourceKind::None},
      {"ico", IconSourceKind::None},
      {".", IconSourceKind::None},
  };
  const std::string import = ImportDialogFilter();
  const std::string open = OpenDialogFilter();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(IconSourceKindOf(c.file), c.kind);
    EXPECT_EQ(IsIconSourceFile(c.file), c.kind != IconSourceKind::None);
  }
  for (const char* type : {"exe", "dll", "ico", "icl", "cpl", "ocx", "scr", "mun"}) {
    std::string upper = type;
    for (char& ch : upper) ch = static_cast<char>(ch - 'a' + 'A');
    EXPECT_NE(import.find(std::string("*.") + type), std::string::npos) << type;
    EXPECT_NE(open.find(std::string("*.") + upper), std::string::npos) << type;
    EXPECT_TRUE(IsIconSourceFile(std::string("f.") + type));
  }
  EXPECT_EQ(
      import,
      "All Files (*.EXE;*.DLL;*.ICO;*.ICL;*.CPL;*.OCX;*.SCR;*.MUN)|*.exe;*.dll;*.ico;*.icl;*.cpl;*.ocx;*.scr;*.mun");
  EXPECT_EQ(
      open,
      "All Icon Files "
      "(*.EXE;*.DLL;*.ICO;*.ICL;*.CPL;*.OCX;*.SCR;*.MUN)|*.EXE;*.DLL;*.ICO;*.ICL;*.CPL;*.OCX;*.SCR;*.MUN|"
      "Icon Files (*.ICO)|*.ICO|Icon Libraries (*.ICL)|*.ICL|"
      "Executables (*.EXE;*.DLL;*.CPL;*.OCX;*.SCR;*.MUN)|*.EXE;*.DLL;*.CPL;*.OCX;*.SCR;*.MUN|All Files (*.*)|*.*");
}

}  // namespace
}  // namespace quenby::icons
