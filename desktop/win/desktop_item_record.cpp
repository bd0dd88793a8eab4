#include "desktop/win/desktop_item_record.h"

#include <string>

#include "desktop/core/desktop_items.h"
#include "desktop/core/registry_path.h"
#include "desktop/win/registry_values.h"
#include "desktop/win/root_key.h"
#include "platform/win/registry.h"

namespace quenby::desktop {
namespace {

constexpr wchar_t kMachineValue[] = L"Machine";
constexpr wchar_t kUserValue[] = L"User";
// The highest key above the override, the override's own key included, that
// the tool created: restore deletes the empty keys up to it.
constexpr wchar_t kUserKeysCreatedFrom[] = L"UserKeysCreatedFrom";
// Written last: a record without it was cut short and is not used.
constexpr wchar_t kComplete[] = L"Complete";

std::wstring Parent(const std::wstring& key) { return key.substr(0, key.rfind(L'\\')); }

// The override's key itself or the highest of its parents that is missing; empty when it exists.
std::wstring HighestMissingKey(const std::wstring& key) {
  std::wstring missing;
  for (std::wstring at = key; at.find(L'\\') != std::wstring::npos && !RegistryKeyExists(at); at = Parent(at)) {
    missing = at;
  }
  return missing;
}

StoredValue Text(const std::wstring& text) {
  const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
  return {true, REG_SZ, {bytes, bytes + (text.size() + 1) * sizeof(wchar_t)}};
}

std::wstring TextOf(const StoredValue& value) {
  if (!value.exists || value.type != REG_SZ) return {};
  std::wstring text(reinterpret_cast<const wchar_t*>(value.bytes.data()), value.bytes.size() / sizeof(wchar_t));
  if (const auto end = text.find(L'\0'); end != std::wstring::npos) text.resize(end);
  return text;
}

StoredValue Flag(bool on) {
  const DWORD number = on ? 1 : 0;
  const auto* bytes = reinterpret_cast<const BYTE*>(&number);
  return {true, REG_DWORD, {bytes, bytes + sizeof(number)}};
}

bool IsOn(const StoredValue& flag) {
  return flag.exists && flag.type == REG_DWORD && flag.bytes.size() == sizeof(DWORD) &&
         (flag.bytes[0] | flag.bytes[1] | flag.bytes[2] | flag.bytes[3]) != 0;
}

// The record, and the key that holds the records once it is empty.
void DeleteRecord(int row) {
  const std::wstring record = BeforeChangeKey(row);
  const auto split = SplitRegistryPath(record);
  if (split) DeleteRegistryTree(RootKeyHandle(split->root), split->keyPath);
  DeleteKeyIfEmpty(Parent(record));
}

}  // namespace

bool HasValuesBeforeChange(int row) { return IsOn(ReadStoredValue(BeforeChangeKey(row), kComplete)); }

SystemError KeepValuesBeforeChange(int row) {
  if (HasValuesBeforeChange(row)) return {};
  const std::wstring record = BeforeChangeKey(row);
  // A record cut short earlier is made anew.
  DeleteRecord(row);
  if (const SystemError created = CreateKey(record); !created.Ok()) return created;
  const std::pair<const wchar_t*, StoredValue> values[] = {
      {kMachineValue, ReadStoredValue(MachineKey(row), ValueName(row))},
      {kUserValue, ReadStoredValue(UserKey(row), ValueName(row))},
      {kUserKeysCreatedFrom, HighestMissingKey(UserKey(row)).empty() ? StoredValue{} : Text(HighestMissingKey(UserKey(row)))},
      {kComplete, Flag(true)},
  };
  for (const auto& [name, value] : values) {
    if (const SystemError written = PutBackStoredValue(record, name, value); !written.Ok()) {
      DeleteRecord(row);
      return written;
    }
  }
  return {};
}

std::optional<SystemError> PutBackValuesBeforeChange(int row) {
  if (!HasValuesBeforeChange(row)) return std::nullopt;
  const std::wstring record = BeforeChangeKey(row);
  SystemError result;
  // A machine key that is not there was not written either.
  if (RegistryKeyExists(MachineKey(row))) {
    result = PutBackStoredValue(MachineKey(row), ValueName(row), ReadStoredValue(record, kMachineValue));
  }
  const StoredValue user = ReadStoredValue(record, kUserValue);
  if (user.exists) CreateKey(UserKey(row));
  if (RegistryKeyExists(UserKey(row))) {
    const SystemError userResult = PutBackStoredValue(UserKey(row), ValueName(row), user);
    if (result.Ok()) result = userResult;
  }
  const std::wstring createdFrom = TextOf(ReadStoredValue(record, kUserKeysCreatedFrom));
  if (!createdFrom.empty() && UserKey(row).starts_with(createdFrom)) {
    for (std::wstring key = UserKey(row);; key = Parent(key)) {
      DeleteKeyIfEmpty(key);
      if (key.size() <= createdFrom.size()) break;
    }
  }
  // Kept while a value could not be put back, so that a later try still can.
  if (result.Ok()) DeleteRecord(row);
  return result;
}

}  // namespace quenby::desktop
