#pragma once
// The sixteen desktop items whose icons the desktop icon tool changes: their
// shell classes, the registry values that hold their icons, where their names
// and descriptions come from, and which icon values count as the default.
// Rows 0-7 form the first page, rows 8-15 the second.
//
//   if (auto row = RowAt(position, DesktopPage::Second)) Write(MachineKey(*row), ValueName(*row), location);
#include <optional>
#include <string>
#include <vector>

namespace quenby::desktop {

constexpr int kDesktopItemCount = 16;
constexpr int kRowsPerPage = 8;
// Rows that have a state image: row 15 has no default to compare with.
constexpr int kRowsWithState = 15;

enum class DesktopPage { First, Second };

// The row at a position (0-7) of a page; no value outside 0-7.
std::optional<int> RowAt(int position, DesktopPage page);

// The class whose DefaultIcon holds the row's icon and receives its writes.
std::wstring ClassId(int row);
// The value inside the DefaultIcon keys that holds the row's icon ("" is the default value).
std::wstring ValueName(int row);
// The file whose first icon shows when the stored value is empty.
std::wstring Module(int row);

std::wstring MachineKey(int row);  // HKEY_CLASSES_ROOT\CLSID\<class>\DefaultIcon
std::wstring ClassKey(int row);    // HKEY_CLASSES_ROOT\CLSID\<class>
std::wstring UserKey(int row);     // the per-user Explorer\CLSID\<class>\DefaultIcon override

// The shell's cache of resource strings, where some names are looked up.
extern const wchar_t kShellStringCacheKey[];

// Where a row's name or description comes from.
struct TextSource {
  enum class Kind { Nothing, FixedText, RegistryValue };
  Kind kind = Kind::Nothing;
  std::wstring key;        // RegistryValue: full registry path
  std::wstring valueName;  // RegistryValue: value name
  std::wstring text;       // FixedText
};

TextSource NameSource(int row);
// Shown when the name source reads "No description"; no value for row 15.
std::optional<std::wstring> FallbackName(int row);
TextSource DescriptionSource(int row);

// Where the tool keeps the row's values and types from before its first
// change (per user, beside the per-user override), so that the default-icon
// command can put them back: one key per class and value name.
std::wstring BeforeChangeKey(int row);

// The icon values that count as the row's default (windowsFolder ends in a
// backslash, e.g. "C:\WINDOWS\"). Empty for row 15.
std::vector<std::wstring> ValuesCountedAsDefault(int row, const std::wstring& windowsFolder);
// Whether a stored value is one of them, ignoring letter case.
bool IsDefaultIconValue(int row, const std::wstring& stored, const std::wstring& windowsFolder);

}  // namespace quenby::desktop
