// The registry object on the real registry of the test prefix.
#include "desktop/win/registry_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "desktop/core/registry_path.h"
#include "desktop/tests/scratch_key.h"
#include "platform/testing/raised_error.h"
#include "platform/win/handles.h"

namespace quenby::desktop {
namespace {

using quenby::testing::Raised;
using testing::ScratchKey;

// The object takes its class key as a signed number, so the unsigned root constant is converted
// once here.
constexpr std::int32_t kUser = static_cast<std::int32_t>(kCurrentUser);
constexpr std::int32_t kClasses = static_cast<std::int32_t>(kClassesRoot);

// Addresses a value at or below the scratch key. An empty below must not add a backslash, as the
// section would then end in one. Nothing is created here: the key comes into being with the first
// store or CreateKey.
RegistryObject At(const ScratchKey& scratch, const std::wstring& below = L"", const std::wstring& valueName = L"") {
  RegistryObject reg;
  reg.ClassKey(kUser);
  reg.SectionKey(below.empty() ? scratch.SubKey() : scratch.SubKey() + L"\\" + below);
  reg.ValueKey(valueName);
  return reg;
}

// The text decides between REG_SZ and REG_EXPAND_SZ, whichever of the two was requested.
TEST(RegistryObjectTest, TextStoresAsExpandableOnlyAroundAVariable) {
  ScratchKey scratch(L"RegExpand");
  struct Case {
    const wchar_t* text;
    DWORD storedType;
  } cases[] = {
      {L"%SystemRoot%\\explorer.exe", REG_EXPAND_SZ},
      {L"100%", REG_SZ},
      {L"%%", REG_SZ},
      {L"a%%b", REG_SZ},
      {L"plain", REG_SZ},
  };
  // Both requested types run through the same table and expect the same stored types. The value is
  // overwritten in place, so a type left from the case before would show up as a failure.
  for (const std::int32_t requested : {REG_SZ, REG_EXPAND_SZ}) {
    for (const Case& c : cases) {
      RegistryObject reg = At(scratch, L"", L"v");
      reg.ValueType(requested);
      reg.Value(std::wstring(c.text));
      EXPECT_EQ(testing::StoredType(HKEY_CURRENT_USER, scratch.SubKey(), L"v"), c.storedType) << c.text;
    }
  }
  // Read back, an expandable text comes back expanded and the object takes its type.
  RegistryObject reg = At(scratch, L"", L"v");
  // Asks for plain text on purpose, so that REG_EXPAND_SZ at the end can have come from the stored
  // value alone.
  reg.ValueType(REG_SZ);
  reg.Value(std::wstring(L"%SystemRoot%\\x"));
  const RegistryValue read = reg.Value();
  ASSERT_TRUE(std::holds_alternative<std::wstring>(read));
  // Looking for a left-over percent sign proves the expansion without knowing where Windows is
  // installed.
  EXPECT_EQ(std::get<std::wstring>(read).find(L'%'), std::wstring::npos);
  EXPECT_EQ(reg.ValueType(), REG_EXPAND_SZ);
}

TEST(RegistryObjectTest, ValuesReadBackByTheirStoredType) {
  ScratchKey scratch(L"RegTypes");
  // The zero inside and the 255 at the end show that bytes are taken by length and without a sign.
  const std::vector<std::uint8_t> five{1, 2, 3, 0, 255};
  testing::StoreRaw(scratch.SubKey(), L"bin", REG_BINARY, five.data(), 5);
  // In memory this number is 04 03 02 01. Read as REG_DWORD it comes back unchanged; the same
  // bytes read as big endian give 0x04030201.
  const DWORD number = 0x01020304;
  testing::StoreRaw(scratch.SubKey(), L"dword", REG_DWORD, &number, 4);
  testing::StoreRaw(scratch.SubKey(), L"big", REG_DWORD_BIG_ENDIAN, &number, 4);
  // The literal adds a null of its own, so nine characters are stored: "one", null, "two", null,
  // null.
  const wchar_t multi[] = L"one\0two\0";
  testing::StoreRaw(scratch.SubKey(), L"multi", REG_MULTI_SZ, multi, sizeof(multi));
  testing::StoreText(scratch.SubKey(), L"text", L"  spaced");

  RegistryObject reg = At(scratch);
  reg.ValueKey(L"bin");
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(reg.Value()), five);
  EXPECT_EQ(reg.ValueType(), REG_BINARY);
  reg.ValueKey(L"dword");
  EXPECT_EQ(std::get<std::int32_t>(reg.Value()), 0x01020304);
  EXPECT_EQ(reg.ValueType(), REG_DWORD);
  reg.ValueKey(L"big");
  EXPECT_EQ(std::get<std::int32_t>(reg.Value()), 0x04030201);
  reg.ValueKey(L"multi");
  // One final null is dropped on reading and eight characters stay. The length is given because a
  // plain pointer would end the expected text after "one".
  EXPECT_EQ(std::get<std::wstring>(reg.Value()), std::wstring(L"one\0two\0", 8));
  reg.ValueKey(L"text");
  EXPECT_EQ(std::get<std::wstring>(reg.Value()), L"  spaced");

  // The default stands in for a missing value as well as for a missing key, and neither case
  // raises an error.
  reg.Default(std::wstring(L"fallback"));
  reg.ValueKey(L"missing");
  EXPECT_EQ(std::get<std::wstring>(reg.Value()), L"fallback");
  reg.SectionKey(scratch.SubKey() + L"\\Missing");
  EXPECT_EQ(std::get<std::wstring>(reg.Value()), L"fallback");

  // A byte array stored back writes the same bytes.
  reg = At(scratch, L"", L"bin");
  const RegistryValue bytes = reg.Value();
  // Storing under a second name keeps the original apart, so the bytes found there can only come
  // from this store.
  reg.ValueKey(L"bin2");
  reg.ValueType(REG_BINARY);
  reg.Value(bytes);
  // The buffer is larger than the five bytes expected, so a store that wrote too many would show
  // in size.
  std::uint8_t stored[8] = {};
  DWORD size = sizeof(stored);
  ASSERT_EQ(
      RegGetValueW(HKEY_CURRENT_USER, scratch.SubKey().c_str(), L"bin2", RRF_RT_REG_BINARY, nullptr, stored, &size),
      ERROR_SUCCESS);
  EXPECT_EQ(std::vector<std::uint8_t>(stored, stored + size), five);
}

TEST(RegistryObjectTest, NumbersStoreInMachineOrderAndOtherKindsStoreNothing) {
  ScratchKey scratch(L"RegNumbers");
  RegistryObject reg = At(scratch, L"", L"n");
  // A big endian request still stores a REG_DWORD. The 16-bit -2 is widened with its sign, so it
  // reads back as -2 and not as 65534.
  reg.ValueType(REG_DWORD_BIG_ENDIAN);
  reg.Value(std::int16_t{-2});
  EXPECT_EQ(testing::StoredType(HKEY_CURRENT_USER, scratch.SubKey(), L"n"), DWORD{REG_DWORD});
  reg.ValueType(REG_DWORD);
  EXPECT_EQ(std::get<std::int32_t>(reg.Value()), -2);
  reg.ValueKey(L"text");
  reg.ValueType(REG_DWORD);
  // Text under a number type is not converted: "12" stores nothing and raises nothing.
  reg.Value(std::wstring(L"12"));
  EXPECT_FALSE(testing::ValueExists(HKEY_CURRENT_USER, scratch.SubKey(), L"text"));
}

// Three ways for a store to fail, told apart by number and message.
TEST(RegistryObjectTest, FailedStoresRaiseTheirNumbersAndMessages) {
  ScratchKey scratch(L"RegStoreErrors");
  RegistryObject reg = At(scratch, L"", L"v");
  reg.ValueType(REG_SZ);
  // Gives the value an old content, which the message for the bad type quotes below.
  reg.Value(std::wstring(L"first"));

  reg.ValueType(REG_BINARY);
  // Text cannot be stored as binary. This failure carries the general number and an empty
  // description.
  const ObjectError notBytes = Raised([&] { reg.Value(std::wstring(L"abc")); });
  EXPECT_EQ(notBytes.Number(), kRegistryFailed);
  EXPECT_EQ(notBytes.Description(), "");
  EXPECT_TRUE(notBytes.Source().ends_with(".RegistryObject")) << notBytes.Source();

  reg.ValueType(9);
  const ObjectError badType = Raised([&] { reg.Value(std::wstring(L"second")); });
  EXPECT_EQ(static_cast<std::uint32_t>(badType.Number()), 0x800469A9u);
  // The message quotes what the value still holds, "first", and not the refused "second". Copying
  // the key name character by character into a narrow string works because it is plain ASCII.
  EXPECT_EQ(badType.Description(), "Failed to set registry value Key: '-2147483647',Section: '" +
                                       std::string(scratch.SubKey().begin(), scratch.SubKey().end()) +
                                       "',Key: 'v' to value: 'first'");

  RegistryObject nowhere;
  // Class key 0 names no root, so there is no key to store into. The general number is raised, and
  // the quoted old value is empty.
  nowhere.ClassKey(0);
  nowhere.SectionKey(L"X");
  nowhere.ValueKey(L"v");
  const ObjectError notCreated = Raised([&] { nowhere.Value(std::wstring(L"x")); });
  EXPECT_EQ(notCreated.Number(), kRegistryFailed);
  EXPECT_EQ(notCreated.Description(), "Failed to set registry value Key: '0',Section: 'X',Key: 'v' to value: ''");
}

TEST(RegistryObjectTest, KeysAreCreatedDeletedAndTheirFailuresRaised) {
  ScratchKey scratch(L"RegKeys");
  // The scratch key deletes but does not create, so CreateKey has to make the missing levels above
  // B as well.
  RegistryObject reg = At(scratch, L"A\\B");
  EXPECT_FALSE(reg.KeyExists());
  EXPECT_TRUE(reg.CreateKey());
  EXPECT_TRUE(reg.KeyExists());
  reg.ValueKey(L"v");
  reg.ValueType(REG_SZ);
  reg.Value(std::wstring(L"x"));
  EXPECT_TRUE(reg.DeleteValue());
  EXPECT_FALSE(testing::ValueExists(HKEY_CURRENT_USER, reg.SectionKey(), L"v"));
  // Leaves the key missing, which the first two failure cases below rely on.
  EXPECT_TRUE(reg.DeleteKey());
  EXPECT_FALSE(reg.KeyExists());

  const std::string section(reg.SectionKey().begin(), reg.SectionKey().end());
  // The cases run in this order and share reg by reference: the first two need the key gone, the
  // third makes it again.
  struct Case {
    const char* what;
    std::function<void()> action;
    std::string message;
  } cases[] = {
      {"delete a missing key", [&] { reg.DeleteKey(); },
       "Failed to delete registry Key: '-2147483647',Section: '" + section},
      {"delete a value of a missing key", [&] { reg.DeleteValue(); },
       "Failed to open key '-2147483647',Section: '" + section + "' for delete access"},
      {"delete a missing value",
       [&] {
         // With the key back in place the failure comes from the missing value and not from
         // opening the key.
         reg.CreateKey();
         reg.ValueKey(L"missing");
         reg.DeleteValue();
       },
       "Failed to delete registry Key: '-2147483647',Section: '" + section + "',Key: 'missing"},
      {"create under no root",
       [&] {
         // A new object without a class key set has no root to create under.
         RegistryObject nowhere;
         nowhere.SectionKey(L"Q");
         nowhere.CreateKey();
       },
       "Failed to create registry Key: 'Q"},
  };
  for (const Case& c : cases) {
    const ObjectError e = Raised(c.action);
    // The number is the same for all four failures, so the message is what tells them apart.
    EXPECT_EQ(e.Number(), kRegistryFailed) << c.what;
    EXPECT_EQ(e.Description(), c.message) << c.what;
  }
}

TEST(RegistryObjectTest, EnumeratesValuesAndSubKeysInOrder) {
  ScratchKey scratch(L"RegEnum");
  testing::StoreText(scratch.SubKey(), L"first", L"1");
  // A second name much longer than the first, and below a subkey of 255 characters, the longest
  // name Windows allows for a key, show that long names come back whole.
  testing::StoreText(scratch.SubKey(), L"a much longer value name", L"2");
  testing::StoreText(scratch.SubKey() + L"\\Child1", L"", L"");
  testing::StoreText(scratch.SubKey() + L"\\" + std::wstring(255, L'k'), L"", L"");

  RegistryObject reg = At(scratch);
  // Stale contents and a count of -1 show that both outputs are replaced and not added to.
  std::vector<std::wstring> names{L"stale"};
  std::int32_t count = -1;
  EXPECT_TRUE(reg.EnumerateValues(names, count));
  EXPECT_EQ(count, 2);
  std::sort(names.begin(), names.end());  // the system's order is its own
  EXPECT_EQ(names, (std::vector<std::wstring>{L"a much longer value name", L"first"}));

  EXPECT_TRUE(reg.EnumerateSections(names, count));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Child1", std::wstring(255, L'k')}));

  RegistryObject missing = At(scratch, L"Missing");
  // The two enumerations treat a missing key differently: values give true with an empty list,
  // subkeys raise an error.
  EXPECT_TRUE(missing.EnumerateValues(names, count));
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(names.empty());
  const ObjectError e = Raised([&] { missing.EnumerateSections(names, count); });
  EXPECT_EQ(static_cast<std::uint32_t>(e.Number()), 0x800469AAu);
  EXPECT_FALSE(e.Description().empty());
}

// A file type registered under HKEY_CLASSES_ROOT, removed again afterwards.
class AssociationTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion too. The extension and the class are separate trees, so both are
  // deleted; the results are ignored because a key may not have been made.
  void TearDown() override {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L".quenbytest");
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L"Quenby.TestDoc");
  }
  // Reads a key's default value, which a null value name selects. The marker text keeps a failed
  // read apart from an empty default.
  static std::wstring DefaultOf(const std::wstring& key) {
    wchar_t text[512] = {};
    // The size is in bytes: 512 characters make 1024.
    DWORD size = sizeof(text);
    if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS) {
      return L"<missing>";
    }
    return text;
  }
};

TEST_F(AssociationTest, RegistersTheFileTypeAndExtraVerbs) {
  RegistryObject reg;
  // The spaces around the path are trimmed and the path is quoted once. The empty open text falls
  // back to "&Open", while the print text given here is kept.
  reg.CreateEXEAssociation(L" C:\\Program Files\\Q\\t.exe ", L"Quenby.TestDoc", L"Quenby test document", L"quenbytest",
                           L"", true, L"Print it", false, L"", false, L"", 0);
  EXPECT_EQ(DefaultOf(L".quenbytest"), L"Quenby.TestDoc");
  EXPECT_EQ(DefaultOf(L"Quenby.TestDoc"), L"Quenby test document");
  EXPECT_EQ(DefaultOf(L"Quenby.TestDoc\\shell\\open"), L"&Open");
  EXPECT_EQ(DefaultOf(L"Quenby.TestDoc\\shell\\open\\command"), L"\"C:\\Program Files\\Q\\t.exe\" \"%1\"");
  EXPECT_EQ(DefaultOf(L"Quenby.TestDoc\\shell\\print"), L"Print it");
  EXPECT_EQ(DefaultOf(L"Quenby.TestDoc\\shell\\print\\command"), L"\"C:\\Program Files\\Q\\t.exe\" /p \"%1\"");
  EXPECT_EQ(DefaultOf(L"Quenby.TestDoc\\shell\\new"), L"<missing>");
  // Icon index 0 is a real index and writes the key.
  EXPECT_EQ(DefaultOf(L"Quenby.TestDoc\\DefaultIcon"), L"\"C:\\Program Files\\Q\\t.exe\",0");

  const ObjectError four = Raised([&] {
    // The list is taken in threes, so four texts leave one over. The length is checked before
    // anything is written: the complete "edit" entry in front is not stored either.
    reg.CreateAdditionalEXEAssociations(L"Quenby.TestDoc", {L"edit", L"&Edit", L"t.exe /e", L"view"});
  });
  EXPECT_EQ(static_cast<std::uint32_t>(four.Number()), 0x800469ACu);
  EXPECT_EQ(four.Description(),
            "Invalid parameter list passed to CreateAdditionalEXEAssociations - expected Name/Text/Command");
  EXPECT_EQ(DefaultOf(L"Quenby.TestDoc\\shell\\edit"), L"<missing>");

  const ObjectError undefined = Raised([&] {
    // Extra verbs need a class that is already registered.
    reg.CreateAdditionalEXEAssociations(L"Quenby.NoSuchDoc", {L"edit", L"&Edit", L"t.exe /e"});
  });
  EXPECT_EQ(static_cast<std::uint32_t>(undefined.Number()), 0x800469ADu);
  EXPECT_EQ(undefined.Description(), "Error - attempt to create additional associations before class defined.");

  // Six texts make two verbs. Their commands are stored as given, without added quotes.
  reg.CreateAdditionalEXEAssociations(L"Quenby.TestDoc",
                                      {L"edit", L"&Edit", L"t.exe /e \"%1\"", L"view", L"&View", L"t.exe /v"});
  EXPECT_EQ(DefaultOf(L"Quenby.TestDoc\\shell\\edit"), L"&Edit");
  EXPECT_EQ(DefaultOf(L"Quenby.TestDoc\\shell\\edit\\command"), L"t.exe /e \"%1\"");
  EXPECT_EQ(DefaultOf(L"Quenby.TestDoc\\shell\\view\\command"), L"t.exe /v");
}

TEST(RegistryObjectTest, EveryKeyOpenedIsClosed) {
  ScratchKey scratch(L"RegHandles");
  RegistryObject reg = At(scratch, L"K", L"v");
  reg.CreateKey();
  // Taken after the key exists, so what creating it may leave behind is not counted.
  const HANDLE before = testing::NextKeyHandle();
  // The rounds mix calls that succeed with calls that raise, as an error must not leave a key open
  // either. Twenty rounds make even a small leak move the handle.
  for (int i = 0; i < 20; ++i) {
    reg.ValueType(REG_SZ);
    reg.Value(std::wstring(L"x"));
    reg.Value();
    reg.KeyExists();
    reg.ValueType(9);
    Raised([&] { reg.Value(std::wstring(L"x")); });
    std::vector<std::wstring> names;
    std::int32_t count = 0;
    reg.EnumerateValues(names, count);
    // K has no subkeys. The call stands outside Raised, so an empty key must not count as an
    // error.
    reg.EnumerateSections(names, count);
    reg.ValueKey(L"missing");
    Raised([&] { reg.DeleteValue(); });
    // Without this the next round would store under "missing", and deleting that value would then
    // succeed.
    reg.ValueKey(L"v");
  }
  EXPECT_EQ(testing::NextKeyHandle(), before);
}

}  // namespace
}  // namespace quenby::desktop
