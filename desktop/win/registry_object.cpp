/*
 * Works on one registry value at a time through state held in the object: root, key path, value
 * name and value type are set first, and each operation acts on whatever they hold at that moment.
 * A key handle lives only within one call. Reading the value replaces the value type, and a later
 * store chooses its format by that type. Failed creates, deletes and stores throw ObjectError
 * through Raise, while a failed read returns the default value. The two file-type functions drive
 * the same setters and store function, so they leave the object pointing at the last key they
 * wrote.
 */
#include "desktop/win/registry_object.h"

#include <windows.h>

#include <algorithm>

#include "desktop/core/registry_path.h"
#include "desktop/win/root_key.h"
#include "platform/core/error.h"
#include "platform/win/handles.h"
#include "platform/win/registry.h"
#include "platform/win/system_message.h"
#include "platform/win/text.h"

namespace quenby::desktop {
namespace {

// KEY_QUERY_VALUE .. KEY_CREATE_LINK: what the object asks for to create, store and delete.
constexpr REGSAM kFullValueAccess = 0x3F;
bool OpenOrCreate(std::int32_t classKey, const std::wstring& sectionKey, RegKey& key) {
  return quenby::CreateRegistryKey(RootKeyHandle(classKey), sectionKey, kFullValueAccess, key).Ok();
}

// Drops the error code; a caller that needs it for a message calls OpenRegistryKey itself, as
// EnumerateSections does.
bool Open(std::int32_t classKey, const std::wstring& sectionKey, REGSAM rights, RegKey& key) {
  return OpenRegistryKey(RootKeyHandle(classKey), sectionKey, rights, key).Ok();
}

// A byte array becomes text the way it lies in memory: UTF-16 code units.
std::wstring BytesAsText(const std::vector<std::uint8_t>& bytes) {
  std::wstring text;
  // Low byte first, and an odd last byte gets a zero high byte: 41 00 42 gives the two characters
  // "AB".
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const std::uint8_t high = i + 1 < bytes.size() ? bytes[i + 1] : 0;
    text.push_back(static_cast<wchar_t>(bytes[i] | (high << 8)));
  }
  return text;
}

// Numbers become decimal text and an empty variant becomes empty text. Both the string store and
// lastStored_ go through here, so a number stored under REG_SZ is written as its digits.
std::wstring AsText(const RegistryValue& value) {
  if (const auto* text = std::get_if<std::wstring>(&value)) return *text;
  if (const auto* small = std::get_if<std::int16_t>(&value)) return std::to_wstring(*small);
  if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_wstring(*number);
  if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&value)) return BytesAsText(*bytes);
  return std::wstring();
}

std::wstring ExpandEnvironment(const std::wstring& text) {
  // The first call only measures, counting the terminating zero. If the variables grew before the
  // second call, the result no longer fits and the text comes back unexpanded.
  const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (needed == 0) return text;
  std::wstring expanded(needed, L'\0');
  const DWORD written = ExpandEnvironmentStringsW(text.c_str(), expanded.data(), needed);
  if (written == 0 || written > needed) return text;
  expanded.resize(written - 1);
  return expanded;
}

// The stored data of type `type`, c bytes long, as the value it stands for.
RegistryValue FromStoredData(DWORD type, const std::vector<std::uint8_t>& data) {
  switch (type) {
    case REG_SZ:
    case REG_MULTI_SZ:
    case REG_EXPAND_SZ: {
      // Whole UTF-16 units only: an odd last byte is dropped, so 5 bytes give 2 characters.
      std::wstring text(data.size() / sizeof(wchar_t), L'\0');
      std::copy_n(data.begin(), text.size() * sizeof(wchar_t), reinterpret_cast<std::uint8_t*>(text.data()));
      // A multi-string keeps its inner zeros, without the final one.
      if (!text.empty() && text.back() == L'\0') text.pop_back();
      return type == REG_EXPAND_SZ ? ExpandEnvironment(text) : text;
    }
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN: {
      // Starts at zero and copies at most four bytes, so shorter data leaves the remaining bytes
      // zero and longer data cannot overrun the number.
      std::uint32_t number = 0;
      std::copy_n(data.begin(), std::min<std::size_t>(data.size(), sizeof(number)),
                  reinterpret_cast<std::uint8_t*>(&number));
      if (type == REG_DWORD_BIG_ENDIAN) {
        // Swaps the four bytes after the little-endian copy: stored bytes 00 00 01 02 are copied
        // as 0x02010000 and come out as 0x00000102, which is 258.
        number = (number >> 24) | ((number >> 8) & 0xFF00u) | ((number << 8) & 0xFF0000u) | (number << 24);
      }
      return static_cast<std::int32_t>(number);
    }
    default: return data;
  }
}

}  // namespace

// Does not return. Callers count on that and carry on below a failed check without a branch of
// their own.
void RegistryObject::Raise(std::int32_t number, const std::wstring& description) const {
  throw ObjectError(number, Narrow(description), ErrorSource("RegistryObject"));
}

std::wstring RegistryObject::SetValueFailed() const {
  return SetValueFailedText(classKey_, sectionKey_, valueKey_, lastStored_);
}

// Tests by opening for reading values, so a key that exists but refuses that right counts as
// absent.
bool RegistryObject::KeyExists() const {
  RegKey key;
  return Open(classKey_, sectionKey_, KEY_QUERY_VALUE, key);
}

bool RegistryObject::CreateKey() {
  RegKey key;
  if (!OpenOrCreate(classKey_, sectionKey_, key)) {
    Raise(kRegistryFailed, CreateKeyFailedText(sectionKey_));
  }
  return true;
}

bool RegistryObject::DeleteKey() {
  if (!DeleteRegistryKey(RootKeyHandle(classKey_), sectionKey_).Ok()) {
    Raise(kRegistryFailed, DeleteKeyFailedText(classKey_, sectionKey_));
  }
  return true;
}

bool RegistryObject::DeleteValue() {
  RegKey key;
  // Opens without creating, so an attempt to delete a value does not leave a new key behind.
  if (!Open(classKey_, sectionKey_, kFullValueAccess, key)) {
    Raise(kRegistryFailed, OpenForDeleteFailedText(classKey_, sectionKey_));
  }
  if (!DeleteRegistryValue(key.get(), valueKey_).Ok()) {
    Raise(kRegistryFailed, DeleteValueFailedText(classKey_, sectionKey_, valueKey_));
  }
  return true;
}

RegistryValue RegistryObject::Value() {
  RegKey key;
  if (!Open(classKey_, sectionKey_, KEY_QUERY_VALUE, key)) return default_;
  const RegistryData data = ReadRegistryData(key.get(), valueKey_);
  if (!data.error.Ok()) return default_;
  // Changed only after a successful read. The next store then uses this type, so a caller that
  // wants another one must set ValueType again after reading.
  valueType_ = static_cast<std::int32_t>(data.type);
  return FromStoredData(data.type, data.bytes);
}

// Unlike the read, a store creates the key when it is missing. The format follows valueType_, not
// the kind of value passed in, and a type without a case below is raised as a failed store.
void RegistryObject::Value(const RegistryValue& vValue) {
  RegKey key;
  if (!OpenOrCreate(classKey_, sectionKey_, key)) Raise(kRegistryFailed, SetValueFailed());
  SystemError stored;
  switch (valueType_) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
      const std::wstring text = AsText(vValue);
      // The text decides between the two string types, whichever of them valueType_ names;
      // valueType_ itself stays as it was.
      const DWORD type = HoldsEnvironmentVariable(text) ? REG_EXPAND_SZ : REG_SZ;
      // The size is in bytes and includes the terminating zero: "ab" is stored as 6 bytes.
      stored = WriteRegistryData(key.get(), valueKey_, type, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
      break;
    }
    case REG_BINARY: {
      const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&vValue);
      // Only a byte array can be stored as REG_BINARY. Raise does not return, so bytes is not null
      // below.
      if (!bytes) Raise(kRegistryFailed, L"");
      stored = WriteRegistryData(key.get(), valueKey_, REG_BINARY, bytes->data(), static_cast<DWORD>(bytes->size()));
      break;
    }
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN: {
      // Stored in the machine's byte order either way; other kinds of value store nothing.
      std::int32_t number = 0;
      if (const auto* small = std::get_if<std::int16_t>(&vValue)) {
        number = *small;
      } else if (const auto* whole = std::get_if<std::int32_t>(&vValue)) {
        number = *whole;
      } else {
        break;
      }
      stored = WriteRegistryNumber(key.get(), valueKey_, static_cast<DWORD>(number));
      break;
    }
    default: stored = SystemError::Of(ERROR_INVALID_DATA);
  }
  if (!stored.Ok()) Raise(kRegistryStoreFailed, SetValueFailed());
  // Set after the check, so the message of a failed store carries the text of the store before it,
  // not of the one that failed.
  lastStored_ = AsText(vValue);
}

bool RegistryObject::EnumerateValues(std::vector<std::wstring>& sKeyNames, std::int32_t& iKeyCount) {
  sKeyNames.clear();
  iKeyCount = 0;
  RegKey key;
  // A key that cannot be opened gives an empty list and still returns true, whereas
  // EnumerateSections raises.
  if (!Open(classKey_, sectionKey_, KEY_QUERY_VALUE, key)) return true;
  sKeyNames = RegistryValueNames(key.get());
  iKeyCount = static_cast<std::int32_t>(sKeyNames.size());
  return true;
}

bool RegistryObject::EnumerateSections(std::vector<std::wstring>& sSect, std::int32_t& iSectCount) {
  sSect.clear();
  iSectCount = 0;
  RegKey key;
  // Opened directly to keep the system's error code for the message.
  const SystemError opened = OpenRegistryKey(RootKeyHandle(classKey_), sectionKey_, KEY_ENUMERATE_SUB_KEYS, key);
  if (!opened.Ok()) Raise(kRegistryEnumerationFailed, SystemMessage(opened.code));
  sSect = RegistrySubkeyNames(key.get());
  iSectCount = static_cast<std::int32_t>(sSect.size());
  return true;
}

void RegistryObject::CreateEXEAssociation(const std::wstring& sExePath, const std::wstring& sClassName,
                                     const std::wstring& sClassDescription, const std::wstring& sAssociation,
                                     const std::wstring& sOpenMenuText, bool bSupportPrint,
                                     const std::wstring& sPrintMenuText, bool bSupportNew,
                                     const std::wstring& sNewMenuText, bool bSupportInstall,
                                     const std::wstring& sInstallMenuText, std::int32_t lDefaultIconIndex) {
  // Filled by position: the order must follow the members of ExeAssociation, since two swapped
  // texts would still compile.
  const ExeAssociation association{sExePath,      sClassName,      sClassDescription, sAssociation,
                                   sOpenMenuText, bSupportPrint,   sPrintMenuText,    bSupportNew,
                                   sNewMenuText,  bSupportInstall, sInstallMenuText,  lDefaultIconIndex};
  ClassKey(static_cast<std::int32_t>(kClassesRoot));
  ValueType(REG_SZ);
  ValueKey(L"");
  // A failed store throws out of the loop, leaving the entries before it written and the rest not.
  for (const AssociationKey& entry : ExeAssociationKeys(association)) {
    SectionKey(entry.key);
    Value(entry.value);
  }
}

void RegistryObject::CreateAdditionalEXEAssociations(const std::wstring& sClassName,
                                                const std::vector<std::wstring>& vItems) {
  // Checked before anything is written, and it keeps i + 1 and i + 2 in range below: 6 items are
  // two verbs, 7 are refused.
  if (vItems.size() % 3 != 0) Raise(kRegistryInvalidItemList, kInvalidItemListText);
  ClassKey(static_cast<std::int32_t>(kClassesRoot));
  SectionKey(sClassName);
  if (!KeyExists()) Raise(kRegistryClassNotDefined, kClassNotDefinedText);
  ValueKey(L"");
  for (std::size_t i = 0; i < vItems.size(); i += 3) {
    const std::wstring verbKey = sClassName + L"\\shell\\" + vItems[i];
    // Each triple has its own try. When the menu text cannot be stored, the command of the same
    // verb is skipped too, and the loop goes on with the next triple.
    try {
      ValueType(REG_SZ);
      SectionKey(verbKey);
      Value(vItems[i + 1]);
      ValueType(REG_SZ);
      SectionKey(verbKey + L"\\command");
      Value(vItems[i + 2]);
    } catch (const ObjectError&) {
      // One entry that cannot be written does not stop the others.
    }
  }
}

}  // namespace quenby::desktop
