#include "desktop/core/desktop_items.h"

#include <array>

namespace quenby::desktop {
namespace {

constexpr wchar_t kWebFolderClass[] = L"{BDEADF00-C265-11d0-BCED-00A0C90AB50F}";
constexpr wchar_t kShellStringCache2Key[] = L"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\ShellNoRoam\\MUICache2";

// How a row's name or description is found, before it becomes a TextSource.
enum class From {
  Nothing,
  Cache,           // a value of the shell string cache
  Cache2,          // a value of the second shell string cache
  ClassDefault,    // the default value of the row's class key
  MachineKey,      // a value of the row's DefaultIcon key
  WebFolderClass,  // a value of the web folder's class key
  Fixed,           // the text itself
};

// What text means depends on from: a value name for the registry kinds, where "" is the key's
// default value, the words themselves for Fixed, and unused for Nothing.
struct Source {
  From from;
  const wchar_t* text;  // value name, or the fixed text
};

// Only fallbackName may be null: the accessors build a std::wstring straight from the other
// pointers, which is undefined for a null one.
struct Item {
  const wchar_t* classId;
  const wchar_t* valueName;
  const wchar_t* module;
  Source name;
  const wchar_t* fallbackName;  // nullptr: none
  Source description;
};

constexpr wchar_t kComputerClass[] = L"{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
// Rows 4 and 5 share this class and so its DefaultIcon key; only the value name, Empty or Full,
// tells them apart.
constexpr wchar_t kRecycleBinClass[] = L"{645FF040-5081-101B-9F08-00AA002F954E}";
// Rows 7 and 15 share this class and both use the key's default value, so they stand for the same
// registry value and the same BeforeChangeKey.
constexpr wchar_t kNetworkLinkClass[] = L"{992CFFA0-F557-101A-88EC-00DD010CCC48}";

// The index is the row number. The size is fixed, so an extra row does not compile, but a missing
// one does and leaves null pointers in the last row.
constexpr std::array<Item, kDesktopItemCount> kItems{{
    {kComputerClass,
     L"",
     L"explorer.exe",
     {From::Cache, L"@C:\\WINDOWS\\system32\\SHELL32.dll,-9216"},
     L"My Computer",
     {From::Cache, L"@C:\\WINDOWS\\system32\\SHELL32.dll,-22913"}},
    {L"{208D2C60-3AEA-1069-A2D7-08002B30309D}",
     L"",
     L"shell32.dll",
     {From::Cache, L"@C:\\WINDOWS\\system32\\SHELL32.dll,-9217"},
     L"Network Computers",
     {From::Cache, L"@C:\\WINDOWS\\system32\\SHELL32.dll,-9217"}},
    {L"{450d8fba-ad25-11d0-98a8-0800361b1103}",
     L"",
     L"mydocs.dll",
     {From::Cache2, L"@C:\\WINDOWS\\system32\\SHELL32.dll,-9227"},
     L"My Documents",
     {From::Cache, L"@C:\\WINDOWS\\system32\\SHELL32.dll,-22914"}},
    {L"{85BBD920-42A0-1069-A2E4-08002B30309D}",
     L"",
     L"syncui.dll",
     {From::ClassDefault, L""},
     L"My Portfolio",
     {From::Fixed, L"No description"}},
    {kRecycleBinClass,
     L"Empty",
     L"shell32.dll",
     {From::Cache, L"@C:\\WINDOWS\\system32\\SHELL32.dll,-8964"},
     L"Recycle Bin (Empty)",
     {From::Cache, L"@C:\\WINDOWS\\system32\\SHELL32.dll,-22915"}},
    {kRecycleBinClass,
     L"Full",
     L"shell32.dll",
     {From::Cache, L"@C:\\WINDOWS\\system32\\SHELL32.dll,-8964"},
     L"Recycle Bin (Filled)",
     {From::Cache, L"@C:\\WINDOWS\\system32\\SHELL32.dll,-22915"}},
    {L"{871C5380-42A0-1069-A2EA-08002B30309D}",
     L"",
     L"shdoclc.dll",
     {From::Cache, L"@C:\\Program Files\\Internet Explorer\\iexplore.exe,-702"},
     L"Internet Explorer",
     {From::Cache, L"@shdoclc.dll,-881"}},
    {kNetworkLinkClass,
     L"",
     L"netshell.dll",
     {From::Cache, L"@C:\\WINDOWS\\system32\\netshell.dll,-1200"},
     L"Network Link",
     {From::Cache, L"@explorer.exe,-7003"}},
    {L"{21EC2020-3AEA-1069-A2DD-08002B30309D}",
     L"",
     L"shell32.dll",
     {From::ClassDefault, L""},
     L"Control Panl",
     {From::Cache, L"@C:\\WINDOWS\\system32\\SHELL32.dll,-22913"}},
    {L"{2227A280-3AEA-1069-A2DE-08002B30309D}",
     L"",
     L"shell32.dll",
     {From::ClassDefault, L""},
     L"Printer",
     {From::Cache, L"@C:\\WINDOWS\\system32\\SHELL32.dll,-9217"}},
    {L"{7BD29E00-76C1-11CF-9DD0-00A0C9034933}",
     L"",
     L"shdocvw.dll",
     {From::ClassDefault, L""},
     L"Internet temp file",
     {From::Cache, L"@C:\\WINDOWS\\system32\\SHELL32.dll,-22914"}},
    {L"{88C6C381-2E85-11D0-94DE-444553540000}",
     L"",
     L"occache.dll",
     {From::ClassDefault, L""},
     L"ActiveX Cache",
     {From::Fixed, L"No description"}},
    {L"{D6277990-4C6A-11CF-8D87-00AA0060F5BF}",
     L"",
     L"mstask.dll",
     {From::ClassDefault, L""},
     L"Task Plan",
     {From::Nothing, L""}},
    {L"{FF393560-C2A7-11CF-BFF4-444553540000}",
     L"",
     L"shdocvw.dll",
     {From::ClassDefault, L""},
     L"History",
     {From::Nothing, L""}},
    {kWebFolderClass, L"", L"shdoclc.dll", {From::ClassDefault, L""}, L"Web Folder", {From::MachineKey, L"InfoTip"}},
    // A second row for the network link class; its title and tip are the web folder's.
    {kNetworkLinkClass,
     L"",
     L"C:\\PROGRA~1\\COMMON~1\\MICROS~1\\WEBFOL~1\\msonsext.dll",
     {From::WebFolderClass, L""},
     nullptr,
     {From::WebFolderClass, L"InfoTip"}},
}};

// at() throws std::out_of_range for a row outside 0-15; a negative row becomes a huge index in the
// cast and throws too.
const Item& ItemAt(int row) { return kItems.at(static_cast<std::size_t>(row)); }

std::wstring ClassKeyOf(const std::wstring& classId) { return L"HKEY_CLASSES_ROOT\\CLSID\\" + classId; }

// Registry kinds fill key and valueName, Fixed fills text alone. For example row 14's description,
// MachineKey with "InfoTip", becomes the value InfoTip under that class's DefaultIcon key.
TextSource ToTextSource(int row, const Source& source) {
  const std::wstring text = source.text;
  switch (source.from) {
    case From::Nothing: return {};
    case From::Fixed: return {TextSource::Kind::FixedText, L"", L"", text};
    case From::Cache: return {TextSource::Kind::RegistryValue, kShellStringCacheKey, text, L""};
    case From::Cache2: return {TextSource::Kind::RegistryValue, kShellStringCache2Key, text, L""};
    case From::ClassDefault: return {TextSource::Kind::RegistryValue, ClassKey(row), text, L""};
    case From::MachineKey: return {TextSource::Kind::RegistryValue, MachineKey(row), text, L""};
    // Row 15 takes its texts from the web folder's class, so ClassKey(row), which gives the
    // network link class, would not do here.
    case From::WebFolderClass: return {TextSource::Kind::RegistryValue, ClassKeyOf(kWebFolderClass), text, L""};
  }
  // The switch has a case for each enumerator, so only a value outside them gets here.
  return {};
}

// Folds A-Z alone, whatever the locale; other letters must match exactly. The sizes are compared
// first so that b[i] stays in range.
bool EqualIgnoringCase(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  const auto fold = [](wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

}  // namespace

const wchar_t kShellStringCacheKey[] = L"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\ShellNoRoam\\MUICache";

// Position 3 is row 3 on the first page and row 3 + 8 = 11 on the second. A position outside the
// page gives no value, whereas a bad row makes the accessors throw.
std::optional<int> RowAt(int position, DesktopPage page) {
  if (position < 0 || position >= kRowsPerPage) return std::nullopt;
  return page == DesktopPage::First ? position : position + kRowsPerPage;
}

std::wstring ClassId(int row) { return ItemAt(row).classId; }
std::wstring ValueName(int row) { return ItemAt(row).valueName; }
std::wstring Module(int row) { return ItemAt(row).module; }

std::wstring MachineKey(int row) { return ClassKey(row) + L"\\DefaultIcon"; }
std::wstring ClassKey(int row) { return ClassKeyOf(ClassId(row)); }
std::wstring UserKey(int row) {
  return L"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\CLSID\\" + ClassId(row) +
         L"\\DefaultIcon";
}

TextSource NameSource(int row) { return ToTextSource(row, ItemAt(row).name); }
TextSource DescriptionSource(int row) { return ToTextSource(row, ItemAt(row).description); }

std::optional<std::wstring> FallbackName(int row) {
  const wchar_t* name = ItemAt(row).fallbackName;
  if (!name) return std::nullopt;
  return name;
}

// The value name follows a dot so that the two Recycle Bin rows keep separate records, ending in
// ".Empty" and ".Full"; a row with an empty value name uses the class alone.
std::wstring BeforeChangeKey(int row) {
  const std::wstring valueName = ValueName(row);
  return L"HKEY_CURRENT_USER\\Software\\Quenby\\Tessera\\Desktop icons before change\\" + ClassId(row) +
         (valueName.empty() ? L"" : L"." + valueName);
}

// Values are compared as text with no variable expanded, so each accepted spelling needs its own
// entry. The order matters too: DefaultIconValue writes the first entry for the rows it has no
// case for.
std::vector<std::wstring> ValuesCountedAsDefault(int row, const std::wstring& windowsFolder) {
  const std::wstring& w = windowsFolder;
  switch (row) {
    case 0: return {L"%systemroot%\\explorer.exe,0"};
    case 1: return {L"%systemroot%\\system32\\shell32.dll,17"};
    case 2: return {L"%systemroot%\\system32\\mydocs.dll,0"};
    case 3: return {L"%systemroot%\\system32\\syncui.dll,0"};
    case 4: return {L"%systemroot%\\system32\\shell32.dll,31"};
    case 5: return {L"%systemroot%\\system32\\shell32.dll,32"};
    case 6: return {L"shdoclc.dll,-190"};
    case 7:
      return {L"%systemroot%\\system32\\netshell.dll,0", w + L"system32\\netshell.dll,0",
              w + L"system32\\netshell.dll"};
    case 8: return {L"%SystemRoot%\\System32\\shell32.dll,-137", w + L"System32\\shell32.dll,-137"};
    case 9: return {L"%systemroot%\\system32\\shell32.dll,16", w + L"system32\\shell32.dll,16"};
    case 10: return {L"%SystemRoot%\\System32\\shdocvw.dll,-20780", w + L"System32\\shdocvw.dll,-20780"};
    case 11: return {L"%systemroot%\\system32\\occache.dll,0"};
    // Only the literal C:\WINDOWS value counts, whatever the Windows folder is.
    case 12: return {L"C:\\WINDOWS\\System32\\mstask.dll,-100"};
    case 13: return {L"%SystemRoot%\\System32\\shdocvw.dll,-20785"};
    case 14: return {L"c:\\progra~1\\common~1\\micros~1\\webfol~1\\msonsext.dll,0"};
    // Row 15 ends here, and so does a row outside the table, which gives an empty list rather than
    // an exception.
    default: return {};
  }
}

// An empty stored value never counts, since no listed value is empty, and row 15 gives false for
// any value because its list is empty.
bool IsDefaultIconValue(int row, const std::wstring& stored, const std::wstring& windowsFolder) {
  for (const std::wstring& value : ValuesCountedAsDefault(row, windowsFolder)) {
    if (EqualIgnoringCase(stored, value)) return true;
  }
  return false;
}

}  // namespace quenby::desktop
