#pragma once
// RegistryObject: a self-contained registry object. Set a root, a key and a value
// name, then read or write the value with its registry type, create, delete
// and enumerate keys, or register a file type. Failures are raised as
// ObjectError with the source "<program>.RegistryObject".
//
//   RegistryObject reg;
//   reg.ClassKey(HKEY_CURRENT_USER_NUMBER); reg.SectionKey(L"Software\\Quenby"); reg.ValueKey(L"Size");
//   reg.ValueType(REG_DWORD); reg.Value(std::int32_t{32});
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "desktop/core/registry_object_rules.h"

namespace quenby::desktop {

// Any value the object reads or stores: nothing, text, a 16- or 32-bit
// integer, or bytes.
using RegistryValue = std::variant<std::monostate, std::wstring, std::int16_t, std::int32_t, std::vector<std::uint8_t>>;

class RegistryObject {
 public:
  std::int32_t ClassKey() const { return classKey_; }
  void ClassKey(std::int32_t eKey) { classKey_ = eKey; }
  const std::wstring& SectionKey() const { return sectionKey_; }
  void SectionKey(std::wstring sSectionKey) { sectionKey_ = std::move(sSectionKey); }
  const std::wstring& ValueKey() const { return valueKey_; }
  void ValueKey(std::wstring sValueKey) { valueKey_ = std::move(sValueKey); }
  // Reading Value replaces it with the stored type.
  std::int32_t ValueType() const { return valueType_; }
  void ValueType(std::int32_t eValueType) { valueType_ = eValueType; }
  const RegistryValue& Default() const { return default_; }
  void Default(RegistryValue vDefault) { default_ = std::move(vDefault); }

  // The value, or Default when it cannot be read.
  RegistryValue Value();
  void Value(const RegistryValue& vValue);

  bool KeyExists() const;
  bool CreateKey();
  bool DeleteKey();
  bool DeleteValue();
  // Names are appended in order; the list's first element is name 1.
  bool EnumerateValues(std::vector<std::wstring>& sKeyNames, std::int32_t& iKeyCount);
  bool EnumerateSections(std::vector<std::wstring>& sSect, std::int32_t& iSectCount);

  void CreateEXEAssociation(const std::wstring& sExePath, const std::wstring& sClassName,
                            const std::wstring& sClassDescription, const std::wstring& sAssociation,
                            const std::wstring& sOpenMenuText = L"", bool bSupportPrint = false,
                            const std::wstring& sPrintMenuText = L"", bool bSupportNew = false,
                            const std::wstring& sNewMenuText = L"", bool bSupportInstall = false,
                            const std::wstring& sInstallMenuText = L"", std::int32_t lDefaultIconIndex = -1);
  // Items come in threes: verb name, menu text, command.
  void CreateAdditionalEXEAssociations(const std::wstring& sClassName, const std::vector<std::wstring>& vItems);

 private:
  [[noreturn]] void Raise(std::int32_t number, const std::wstring& description) const;
  std::wstring SetValueFailed() const;

  std::int32_t classKey_ = 0;
  std::wstring sectionKey_;
  std::wstring valueKey_;
  std::int32_t valueType_ = 1;  // REG_SZ
  RegistryValue default_;
  std::wstring lastStored_;  // as text, for the message of a failed store
};

}  // namespace quenby::desktop
