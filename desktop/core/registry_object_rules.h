#pragma once
// The parts of the registry object (RegistryObject) that need no system: its error
// numbers and texts, which texts it stores as REG_EXPAND_SZ, and the keys a
// file-type association writes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/error.h"

namespace quenby::desktop {

// Object-error base + 1048 + 26001 and its neighbours.
constexpr std::int32_t kRegistryErrorBase = 1048;
constexpr std::int32_t kRegistryFailed = 26001;  // raised with the plain number
constexpr std::int32_t kRegistryStoreFailed = ObjectErrorNumber(kRegistryErrorBase + 26001);        // 800469A9
constexpr std::int32_t kRegistryEnumerationFailed = ObjectErrorNumber(kRegistryErrorBase + 26002);  // 800469AA
constexpr std::int32_t kRegistryInvalidItemList = ObjectErrorNumber(kRegistryErrorBase + 26004);    // 800469AC
constexpr std::int32_t kRegistryClassNotDefined = ObjectErrorNumber(kRegistryErrorBase + 26005);    // 800469AD

// Messages; class keys are written as signed decimal numbers.
std::wstring CreateKeyFailedText(std::wstring_view sectionKey);
std::wstring DeleteKeyFailedText(std::int32_t classKey, std::wstring_view sectionKey);
std::wstring OpenForDeleteFailedText(std::int32_t classKey, std::wstring_view sectionKey);
std::wstring DeleteValueFailedText(std::int32_t classKey, std::wstring_view sectionKey, std::wstring_view valueKey);
std::wstring SetValueFailedText(std::int32_t classKey, std::wstring_view sectionKey, std::wstring_view valueKey,
                                std::wstring_view lastStored);
extern const wchar_t kInvalidItemListText[];
extern const wchar_t kClassNotDefinedText[];

// True when the text holds a percent sign and another one at least two
// characters further on, i.e. something that can be an environment variable.
bool HoldsEnvironmentVariable(std::wstring_view text);

// The program path trimmed and enclosed in double quotes (a quote is added
// only at an end that lacks one).
std::wstring QuoteExePath(std::wstring_view exePath);

struct AssociationKey {
  std::wstring key;    // below HKEY_CLASSES_ROOT
  std::wstring value;  // the key's default value, REG_SZ
};

struct ExeAssociation {
  std::wstring exePath;
  std::wstring className;
  std::wstring classDescription;
  std::wstring association;  // the extension without its dot
  std::wstring openMenuText;
  bool supportPrint = false;
  std::wstring printMenuText;
  bool supportNew = false;
  std::wstring newMenuText;
  bool supportInstall = false;
  std::wstring installMenuText;
  std::int32_t defaultIconIndex = -1;  // below 0: no DefaultIcon key
};

// The keys and values a file-type association stores, in the order stored.
std::vector<AssociationKey> ExeAssociationKeys(const ExeAssociation& association);

}  // namespace quenby::desktop
