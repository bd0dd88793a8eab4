/*
 * Builds the registry object's message texts and the list of keys for a file-type association as
 * plain strings, without touching the registry. The association list takes its program path from
 * QuoteExePath, so every command and the icon value start with the same quoted path.
 */
#include "desktop/core/registry_object_rules.h"

namespace quenby::desktop {
namespace {

// Predefined root handles have the top bit set and so come out negative: 0x80000002 is written as
// -2147483646.
std::wstring ClassKeyText(std::int32_t classKey) { return std::to_wstring(classKey); }

std::wstring OrDefault(const std::wstring& text, std::wstring fallback) { return text.empty() ? fallback : text; }

}  // namespace

const wchar_t kInvalidItemListText[] =
    L"Invalid parameter list passed to CreateAdditionalEXEAssociations - expected Name/Text/Command";
const wchar_t kClassNotDefinedText[] = L"Error - attempt to create additional associations before class defined.";

std::wstring CreateKeyFailedText(std::wstring_view sectionKey) {
  return L"Failed to create registry Key: '" + std::wstring(sectionKey);
}

std::wstring DeleteKeyFailedText(std::int32_t classKey, std::wstring_view sectionKey) {
  return L"Failed to delete registry Key: '" + ClassKeyText(classKey) + L"',Section: '" + std::wstring(sectionKey);
}

std::wstring OpenForDeleteFailedText(std::int32_t classKey, std::wstring_view sectionKey) {
  return L"Failed to open key '" + ClassKeyText(classKey) + L"',Section: '" + std::wstring(sectionKey) +
         L"' for delete access";
}

std::wstring DeleteValueFailedText(std::int32_t classKey, std::wstring_view sectionKey, std::wstring_view valueKey) {
  // Relies on DeleteKeyFailedText ending right after the section name: the text appended here
  // begins with the quote that closes it.
  return DeleteKeyFailedText(classKey, sectionKey) + L"',Key: '" + std::wstring(valueKey);
}

std::wstring SetValueFailedText(std::int32_t classKey, std::wstring_view sectionKey, std::wstring_view valueKey,
                                std::wstring_view lastStored) {
  return L"Failed to set registry value Key: '" + ClassKeyText(classKey) + L"',Section: '" + std::wstring(sectionKey) +
         L"',Key: '" + std::wstring(valueKey) + L"' to value: '" + std::wstring(lastStored) + L"'";
}

bool HoldsEnvironmentVariable(std::wstring_view text) {
  const auto first = text.find(L'%');
  // Searching from first + 2 requires a character between the two signs: "%a%" passes, "100%%"
  // does not. A start beyond the end of the text simply finds nothing.
  return first != std::wstring_view::npos && text.find(L'%', first + 2) != std::wstring_view::npos;
}

std::wstring QuoteExePath(std::wstring_view exePath) {
  const auto begin = exePath.find_first_not_of(L' ');
  std::wstring path;
  // Only spaces are trimmed. A blank path skips this, since substr would throw on npos, and ends
  // up as a pair of quotes.
  if (begin != std::wstring_view::npos) path = exePath.substr(begin, exePath.find_last_not_of(L' ') - begin + 1);
  if (!path.starts_with(L'"')) path.insert(0, 1, L'"');
  // The size check is for a path that is a single quote so far: that one character is the opening
  // quote and must not pass as the closing one too.
  if (path.size() < 2 || !path.ends_with(L'"')) path.push_back(L'"');
  return path;
}

std::vector<AssociationKey> ExeAssociationKeys(const ExeAssociation& a) {
  const std::wstring exe = QuoteExePath(a.exePath);
  // Each verb gets a key for its menu text and a command key below it. The quotes around %1, where
  // the shell puts the file's path, keep a path with spaces together as one argument.
  const std::wstring shell = a.className + L"\\shell\\";
  std::vector<AssociationKey> keys{
      {L"." + a.association, a.className},
      {a.className, a.classDescription},
      {shell + L"open", OrDefault(a.openMenuText, L"&Open")},
      {shell + L"open\\command", exe + L" \"%1\""},
  };
  if (a.supportPrint) {
    keys.push_back({shell + L"print", OrDefault(a.printMenuText, L"&Print")});
    keys.push_back({shell + L"print\\command", exe + L" /p \"%1\""});
  }
  if (a.supportInstall) {
    // The install verb is stored as "add", and its default text names the extension: "abc" gives
    // "&Install abc".
    keys.push_back({shell + L"add", OrDefault(a.installMenuText, L"&Install " + a.association)});
    keys.push_back({shell + L"add\\command", exe + L" /a \"%1\""});
  }
  if (a.supportNew) {
    keys.push_back({shell + L"new", OrDefault(a.newMenuText, L"&New")});
    keys.push_back({shell + L"new\\command", exe + L" /n \"%1\""});
  }
  // Index 0 is a valid icon, the program's first, and gives a value such as "C:\A\a.exe",0 with
  // the quotes around the path only.
  if (a.defaultIconIndex >= 0) {
    keys.push_back({a.className + L"\\DefaultIcon", exe + L"," + std::to_wstring(a.defaultIconIndex)});
  }
  return keys;
}

}  // namespace quenby::desktop
