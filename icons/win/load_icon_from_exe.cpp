#include "icons/win/load_icon_from_exe.h"

#include <windows.h>

#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/error.h"
#include "platform/win/handles.h"
#include "platform/win/text.h"

namespace quenby {
namespace {

constexpr std::size_t kGroupEntrySize = 14;
constexpr int kMostGroupEntries = 2047;  // offsets are numbered in a signed 16-bit field

[[noreturn]] void Raise(int offset, const char* description) {
  throw ObjectError(ObjectErrorNumber(offset), description, ErrorSource("cFileIcon"));
}

// The bytes of a resource, or nothing when it cannot be found, loaded or locked
// (`stage` says which, for the caller's message).
enum class Stage { Found, NotFound, NotLoaded, NotLocked };
struct ResourceBytes {
  Stage stage = Stage::NotFound;
  std::span<const std::uint8_t> bytes;
};

ResourceBytes FindResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
  HRSRC found = FindResourceW(module, name, type);
  if (found == nullptr) return {Stage::NotFound, {}};
  HGLOBAL loaded = LoadResource(module, found);
  if (loaded == nullptr) return {Stage::NotLoaded, {}};
  const void* locked = LockResource(loaded);
  if (locked == nullptr) return {Stage::NotLocked, {}};
  return {Stage::Found, {static_cast<const std::uint8_t*>(locked), SizeofResource(module, found)}};
}

}  // namespace

bool LoadIconFromEXE(cFileIcon& icon, const std::filesystem::path& sFile, std::int32_t lpID,
                     const std::string& lpName) {
  icon.Reset(sFile);
  Module module(LoadLibraryExW(sFile.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  if (!module) return false;

  const std::wstring wideName = Widen(lpName);
  LPCWSTR groupName = lpID != 0 ? MAKEINTRESOURCEW(lpID) : wideName.c_str();
  if (lpID != 0) {
    icon.SetResourceID(lpID);
  } else {
    icon.SetResourceID(lpName);
  }
  const ResourceBytes group = FindResourceBytes(module.get(), groupName, RT_GROUP_ICON);
  switch (group.stage) {
    case Stage::NotFound: Raise(kIconResourceNotFound, "Can't find resource.");
    case Stage::NotLoaded: Raise(kIconResourceNotLoaded, "Can't load resource.");
    case Stage::NotLocked: Raise(kIconResourceNotLoaded, "Can't lock resource.");
    case Stage::Found: break;
  }

  auto failBits = [&] {
    icon.Reset(sFile);
    Raise(kIconResourceBitsFailed, "Failed to read bitmap bits from resource.");
  };
  // A group shorter than its own count says is read no further than it is.
  if (group.bytes.size() < kIconDirSize) failBits();
  const IconDir header = ReadIconDir(group.bytes.data());
  if (header.idCount <= 0) return false;
  if (header.idCount > kMostGroupEntries) {
    throw ObjectError(kErrorOverflow, "Overflow", ErrorSource("cFileIcon"));
  }
  const auto count = static_cast<std::size_t>(header.idCount);
  if (group.bytes.size() < kIconDirSize + count * kGroupEntrySize) failBits();

  std::vector<IconDirEntry> entries(count);
  std::vector<std::uint16_t> ids(count);
  std::uint64_t offset = kIconDirSize + count * kIconDirEntrySize;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* record = group.bytes.data() + kIconDirSize + i * kGroupEntrySize;
    // The first 12 bytes match a .ico entry; the offset is numbered below.
    std::uint8_t fields[kIconDirEntrySize] = {};
    std::memcpy(fields, record, 12);
    IconDirEntry& e = entries[i];
    e = ReadIconDirEntry(fields);
    ids[i] = ReadU16(record + 12);
    e.dwImageOffset = static_cast<std::uint32_t>(offset);
    offset += e.dwBytesInRes;
  }

  // Each image block is copied only when its resource is exactly as long as
  // the group says, so memory never exceeds what the module holds.
  std::vector<std::vector<std::uint8_t>> images(count);
  bool failed = false;
  for (std::size_t i = 0; i < count; ++i) {
    const ResourceBytes image = FindResourceBytes(module.get(), MAKEINTRESOURCEW(ids[i]), RT_ICON);
    if (image.stage != Stage::Found) {
      failed = true;
      break;
    }
    if (image.bytes.empty() || image.bytes.size() != entries[i].dwBytesInRes) {
      failed = true;
      continue;
    }
    images[i].assign(image.bytes.begin(), image.bytes.end());
  }
  if (failed || offset > UINT32_MAX) failBits();
  icon.Assign(header, std::move(entries), std::move(images));
  return true;
}

}  // namespace quenby
