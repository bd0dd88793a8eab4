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
constexpr wchar_t kUserKeyExisted[] = L"UserKeyExisted";
constexpr wchar_t kUserClassKeyExisted[] = L"UserClassKeyExisted";
// Written last: a record without it was cut short and is not used.
constexpr wchar_t kComplete[] = L"Complete";

std::wstring UserClassKey(int row) {
  const std::wstring key = UserKey(row);
  return key.substr(0, key.rfind(L'\\'));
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

void DeleteRecord(int row) {
  const auto split = SplitRegistryPath(BeforeChangeKey(row));
  if (split) DeleteRegistryTree(RootKeyHandle(split->root), split->keyPath);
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
      {kUserKeyExisted, Flag(RegistryKeyExists(UserKey(row)))},
      {kUserClassKeyExisted, Flag(RegistryKeyExists(UserClassKey(row)))},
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
  if (!IsOn(ReadStoredValue(record, kUserKeyExisted))) DeleteKeyIfEmpty(UserKey(row));
  if (!IsOn(ReadStoredValue(record, kUserClassKeyExisted))) DeleteKeyIfEmpty(UserClassKey(row));
  // Kept while a value could not be put back, so that a later try still can.
  if (result.Ok()) DeleteRecord(row);
  return result;
}

}  // namespace quenby::desktop
