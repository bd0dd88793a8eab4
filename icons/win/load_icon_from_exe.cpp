#include "icons/win/load_icon_from_exe.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <span>
#include <variant>
#include <vector>

#include "icons/core/out_of_memory.h"
#include "icons/win/data_module.h"
#include "platform/core/error.h"
#include "platform/win/text.h"
#include "platform/win/whole_file.h"

namespace quenby::icons {
namespace {

constexpr std::size_t kGroupEntrySize = 14;
constexpr int kMostGroupEntries = 2047;  // offsets are numbered in a signed 16-bit field
// A group's images together may take at most this many times the module's
// size: more means it names the same image data over and over.
constexpr std::uint64_t kMostImageBytesPerModuleByte = 2;

[[noreturn]] void Raise(int offset, const std::string& description) {
  throw ObjectError(ObjectErrorNumber(offset), description, ErrorSource("IconFile"));
}

// The bytes of a resource, or nothing when it cannot be found, loaded or
// locked, or when the span the system gives runs outside the module's
// readable bytes (`stage` says which, for the caller's message).
enum class Stage { Found, NotFound, NotLoaded, NotLocked, OutsideModule };
struct ResourceBytes {
  Stage stage = Stage::NotFound;
  std::span<const std::uint8_t> bytes;
};

ResourceBytes FindResourceBytes(HMODULE module, std::span<const std::uint8_t> readable, LPCWSTR name, LPCWSTR type) {
  HRSRC found = FindResourceW(module, name, type);
  if (found == nullptr) return {Stage::NotFound, {}};
  HGLOBAL loaded = LoadResource(module, found);
  if (loaded == nullptr) return {Stage::NotLoaded, {}};
  const void* locked = LockResource(loaded);
  if (locked == nullptr) return {Stage::NotLocked, {}};
  const auto at = reinterpret_cast<std::uintptr_t>(locked);
  const auto first = reinterpret_cast<std::uintptr_t>(readable.data());
  const std::uint64_t size = SizeofResource(module, found);
  if (at < first || at - first > readable.size() || size > readable.size() - (at - first)) {
    return {Stage::OutsideModule, {}};
  }
  return {Stage::Found, {static_cast<const std::uint8_t*>(locked), static_cast<std::size_t>(size)}};
}

bool LoadGroupIcon(IconFile& icon, const std::filesystem::path& sFile, const DataModule& module,
                   std::span<const std::uint8_t> readable, std::int32_t lpID, const std::string& lpName) {
  icon.Reset(sFile);
  if (module.damaged) RaiseNotOpened(module, "IconFile");
  if (!module.module) return false;

  const std::wstring wideName = Widen(lpName);
  LPCWSTR groupName = lpID != 0 ? MAKEINTRESOURCEW(lpID) : wideName.c_str();
  if (lpID != 0) {
    icon.SetResourceID(lpID);
  } else {
    icon.SetResourceID(lpName);
  }
  const ResourceBytes group = FindResourceBytes(module.module.get(), readable, groupName, RT_GROUP_ICON);
  switch (group.stage) {
    case Stage::NotFound: Raise(kIconResourceNotFound, "Can't find resource.");
    case Stage::NotLoaded: Raise(kIconResourceNotLoaded, "Can't load resource.");
    case Stage::NotLocked: Raise(kIconResourceNotLoaded, "Can't lock resource.");
    case Stage::OutsideModule:
    case Stage::Found: break;
  }

  auto failBits = [&] {
    icon.Reset(sFile);
    Raise(kIconResourceBitsFailed, "Failed to read bitmap bits from resource.");
  };
  // A group outside the module, or shorter than its own count says, is read
  // no further than it is.
  if (group.stage == Stage::OutsideModule || group.bytes.size() < kIconDirSize) failBits();
  const IconDir header = ReadIconDir(group.bytes.data());
  if (header.idCount <= 0) return false;
  if (header.idCount > kMostGroupEntries) {
    throw ObjectError(kErrorOverflow, "Overflow", ErrorSource("IconFile"));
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

  // Each image block is copied only when its resource lies in the module and
  // is exactly as long as the group says; a group naming the same image data
  // over and over is refused before anything is copied.
  const std::uint64_t imageBytes = offset - (kIconDirSize + count * kIconDirEntrySize);
  if (offset > UINT32_MAX || imageBytes > kMostImageBytesPerModuleByte * module.fileSize) failBits();
  std::vector<std::vector<std::uint8_t>> images(count);
  bool failed = false;
  for (std::size_t i = 0; i < count; ++i) {
    const ResourceBytes image = FindResourceBytes(module.module.get(), readable, MAKEINTRESOURCEW(ids[i]), RT_ICON);
    if (image.stage != Stage::Found && image.stage != Stage::OutsideModule) {
      failed = true;
      break;
    }
    if (image.bytes.empty() || image.bytes.size() != entries[i].dwBytesInRes) {
      failed = true;
      continue;
    }
    images[i].assign(image.bytes.begin(), image.bytes.end());
  }
  if (failed) failBits();
  icon.Assign(header, std::move(entries), std::move(images));
  return true;
}

// Group icons and their images are all the system is asked to find.
constexpr std::uint32_t kIconTypes[] = {3, 14};
// Icon libraries hold a few megabytes; an NE module cannot address much more.
constexpr std::size_t kLargestNeModule = 64u << 20;

std::span<const std::uint8_t> BytesOf(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace

GroupIconReader::GroupIconReader(const std::filesystem::path& file)
    : file_(file), module_(OpenDataModule(file, kIconTypes)) {
  if (module_.module) {
    readable_ = ReadableBytes(module_);
  } else if (!module_.damaged && module_.fileSize > 0) {
    OpenAsNeModule();
  }
}

// A file that is no PE module may be an NE one; a damaged NE module is
// refused as a damaged PE module is, with what is wrong.
void GroupIconReader::OpenAsNeModule() {
  if (module_.fileSize > kLargestNeModule) return;
  WholeFile whole = ReadWholeFile(file_, kLargestNeModule);
  if (!whole.error.Ok()) return;
  NeModule ne = ReadNeModule(BytesOf(whole.content));
  if (ne.verdict == ModuleVerdict::NotAModule) return;
  if (ne.verdict == ModuleVerdict::Damaged) {
    module_.damaged = true;
    module_.refusal = L"The module is damaged or truncated: " + Widen(ne.problem);
    return;
  }
  neBytes_ = std::move(whole.content);
  ne_ = std::move(ne);
}

std::vector<ResourceKey> GroupIconReader::GroupNames() const {
  if (ne_.verdict == ModuleVerdict::Sound) return NeGroupIconNames(ne_);
  if (!module_.module) return {};
  return ListResourceNames(module_.module.get(), RT_GROUP_ICON);
}

int GroupIconReader::GroupImageCount(const ResourceKey& name) const {
  if (ne_.verdict == ModuleVerdict::Sound) {
    const NeResource* group = FindNeResource(ne_, kGroupIconResourceType, name);
    if (!group || group->dataLength < kIconDirSize) return 0;
    return std::max(0, static_cast<int>(ReadIconDir(BytesOf(neBytes_).data() + group->dataOffset).idCount));
  }
  if (!module_.module) return 0;
  const auto* number = std::get_if<std::int32_t>(&name);
  const std::wstring text = number ? std::wstring() : Widen(std::get<std::string>(name));
  const ResourceBytes group =
      FindResourceBytes(module_.module.get(), readable_, number ? MAKEINTRESOURCEW(*number) : text.c_str(), RT_GROUP_ICON);
  if (group.stage != Stage::Found || group.bytes.size() < kIconDirSize) return 0;
  return std::max(0, static_cast<int>(ReadIconDir(group.bytes.data()).idCount));
}

bool GroupIconReader::LoadNe(IconFile& icon, const ResourceKey& name) const {
  icon.Reset(file_);
  if (const auto* number = std::get_if<std::int32_t>(&name)) {
    icon.SetResourceID(*number);
  } else {
    icon.SetResourceID(std::get<std::string>(name));
  }
  if (!FindNeResource(ne_, kGroupIconResourceType, name)) Raise(kIconResourceNotFound, "Can't find resource.");
  NeGroupIcon group = ReadNeGroupIcon(BytesOf(neBytes_), ne_, name);
  if (!group.problem.empty()) {
    icon.Reset(file_);
    Raise(kIconResourceBitsFailed, "Failed to read bitmap bits from resource.");
  }
  icon.Assign(group.header, std::move(group.entries), std::move(group.images));
  return true;
}

bool GroupIconReader::Load(IconFile& icon, std::int32_t lpID, const std::string& lpName) const {
  try {
    if (ne_.verdict == ModuleVerdict::Sound) {
      return LoadNe(icon, lpID != 0 ? ResourceKey(lpID) : ResourceKey(lpName));
    }
    return LoadGroupIcon(icon, file_, module_, readable_, lpID, lpName);
  } catch (const std::bad_alloc&) {
    icon.Reset(file_);
    throw OutOfMemoryError("IconFile");
  }
}

void GroupIconReader::LoadListed(IconFile& icon, const ResourceKey& name) const {
  const auto* number = std::get_if<std::int32_t>(&name);
  const std::string text = number ? std::string() : std::get<std::string>(name);
  try {
    Load(icon, number ? *number : 0, text);
  } catch (const ModuleDamagedError&) {
    throw;
  } catch (const ObjectError& error) {
    if (error.Number() == kErrorOutOfMemory) throw;
    icon.Reset(file_);
    if (number) {
      icon.SetResourceID(*number);
    } else {
      icon.SetResourceID(text);
    }
  }
}

bool LoadIconFromEXE(IconFile& icon, const std::filesystem::path& sFile, std::int32_t lpID,
                     const std::string& lpName) {
  return GroupIconReader(sFile).Load(icon, lpID, lpName);
}

void LoadListedGroupIcon(IconFile& icon, const std::filesystem::path& sFile, const ResourceKey& name) {
  GroupIconReader(sFile).LoadListed(icon, name);
}

}  // namespace quenby::icons
