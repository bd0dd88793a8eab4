#include "desktop/core/folder_icon_ini.h"

#include <utility>
#include <vector>

#include "desktop/core/folder_and_drive_rules.h"
#include "desktop/core/icon_location.h"

namespace quenby::desktop {
namespace {

constexpr wchar_t kIconFileKey[] = L"iconfile";
constexpr wchar_t kIconIndexKey[] = L"iconindex";
constexpr wchar_t kInfoTipKey[] = L"infotip";
// What the shell reads first since Vista; the two keys above are for older readers.
constexpr wchar_t kIconResourceKey[] = L"IconResource";
// In the order apply adds them, which restore reverses.
constexpr const wchar_t* kToolKeys[] = {kIconFileKey, kIconIndexKey, kInfoTipKey, kIconResourceKey};

constexpr wchar_t kAttributesKey[] = L"FolderAttributes";
constexpr wchar_t kNewFileKey[] = L"NewFile";
constexpr wchar_t kNewSectionKey[] = L"NewSection";
constexpr wchar_t kYes[] = L"1";

// The largest 32-bit value, 4294967295, has ten digits; the length limit also keeps the 64-bit sum
// from overflowing. "4294967296" passes the length check and fails the range check.
std::optional<std::uint32_t> ParseAttributes(const std::optional<std::wstring>& text) {
  if (!text || text->empty() || text->size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (const wchar_t c : *text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - L'0');
  }
  if (value > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

void SetToolKeys(IniDocument& ini, const FolderIconKeys& keys) {
  ini.Set(kShellClassInfoSection, kIconFileKey, keys.iconFile);
  ini.Set(kShellClassInfoSection, kIconIndexKey, keys.indexText);
  // An empty box is no tip: a tip the folder has stays.
  if (!keys.tip.empty()) ini.Set(kShellClassInfoSection, kInfoTipKey, keys.tip);
  ini.Set(kShellClassInfoSection, kIconResourceKey, IconResourceValue(keys));
}

}  // namespace

const wchar_t kFolderIconRecordSection[] = L"Tessera.BeforeFolderIcon";

void ApplyFolderIconKeys(IniDocument& ini, const FolderIconKeys& keys, const FolderBeforeApply& before) {
  if (!ini.HasSection(kFolderIconRecordSection)) {
    // Read before anything changes; written after, at the very end.
    std::vector<std::pair<const wchar_t*, std::wstring>> record;
    record.emplace_back(kAttributesKey, std::to_wstring(before.attributes));
    if (!before.fileExisted) record.emplace_back(kNewFileKey, kYes);
    if (!ini.HasSection(kShellClassInfoSection)) record.emplace_back(kNewSectionKey, kYes);
    for (const wchar_t* key : kToolKeys) {
      if (const auto value = ini.Value(kShellClassInfoSection, key)) record.emplace_back(key, *value);
    }
    SetToolKeys(ini, keys);
    for (const auto& [key, value] : record) ini.Set(kFolderIconRecordSection, key, value);
    return;
  }
  SetToolKeys(ini, keys);
}

FolderIconRestore RestoreFolderIconKeys(IniDocument& ini) {
  FolderIconRestore restore;
  const bool recorded = ini.HasSection(kFolderIconRecordSection);
  bool newSection = !recorded;
  bool newFile = false;
  std::vector<std::pair<const wchar_t*, std::optional<std::wstring>>> originals;
  if (recorded) {
    restore.attributes = ParseAttributes(ini.Value(kFolderIconRecordSection, kAttributesKey));
    // An optional without a value is unequal to kYes, so a missing marker reads as false.
    newFile = ini.Value(kFolderIconRecordSection, kNewFileKey) == kYes;
    newSection = ini.Value(kFolderIconRecordSection, kNewSectionKey) == kYes;
    for (const wchar_t* key : kToolKeys) originals.emplace_back(key, ini.Value(kFolderIconRecordSection, key));
    // Added last, so removed first: the lines around it come back as they were.
    ini.RemoveSection(kFolderIconRecordSection);
  } else {
    for (const wchar_t* key : kToolKeys) originals.emplace_back(key, std::nullopt);
  }
  // In the reverse order of apply's additions.
  for (auto it = originals.rbegin(); it != originals.rend(); ++it) {
    if (it->second) {
      ini.Set(kShellClassInfoSection, it->first, *it->second);
    } else {
      ini.Remove(kShellClassInfoSection, it->first);
    }
  }
  if (newSection && ini.HasSection(kShellClassInfoSection) && !ini.SectionHasContent(kShellClassInfoSection)) {
    ini.RemoveSection(kShellClassInfoSection);
  }
  // With a record, a file that existed before the first apply is kept even when nothing is left in
  // it, and a new file is kept once it has gained other content.
  restore.deleteFile = !ini.HasContent() && (newFile || !recorded);
  return restore;
}

std::wstring IconResourceValue(const FolderIconKeys& keys) {
  return keys.iconFile + L"," + std::to_wstring(ParseIconIndex(keys.indexText).value_or(0));
}

std::wstring OneLine(std::wstring_view text) {
  std::wstring line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The CR of a pair is dropped and its LF becomes the space, so "a\r\nb" gives "a b" with one
    // space.
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    line += (text[i] == L'\r' || text[i] == L'\n') ? L' ' : text[i];
  }
  return line;
}

}  // namespace quenby::desktop
