#include "icons/core/ne_module.h"

#include <cstring>
#include <optional>
#include <utility>

#include "icons/core/file_bytes.h"

namespace quenby::icons {
namespace {

constexpr std::uint16_t kDosSignature = 0x5A4D;  // "MZ"
constexpr std::uint16_t kNeSignature = 0x454E;   // "NE"
constexpr std::uint64_t kNewHeaderField = 0x3C;  // e_lfanew
constexpr std::uint64_t kNeHeaderSize = 0x40;
constexpr std::uint64_t kResourceTableField = 0x24;  // both offsets from the NE header
constexpr std::uint64_t kResidentNamesField = 0x26;
constexpr std::uint64_t kTypeEntrySize = 8;
constexpr std::uint64_t kNameEntrySize = 12;
constexpr std::uint16_t kNumbered = 0x8000;
constexpr std::uint16_t kNumberBits = 0x7FFF;
// Units of 2^32 bytes or more would put any data past the largest file; the
// bound also keeps the shifts below defined.
constexpr std::uint16_t kLargestShift = 31;

constexpr std::uint64_t kGroupEntrySize = 14;
constexpr std::uint64_t kMostGroupEntries = 32767;  // idCount of a .ico file is signed
constexpr std::uint64_t kMostImageBytesPerModuleByte = 2;

NeModule Damaged(std::string problem) {
  NeModule module;
  module.verdict = ModuleVerdict::Damaged;
  module.problem = std::move(problem);
  return module;
}

// Names are kept in the system's ANSI code page; Latin-1 keeps every byte
// and gives valid UTF-8 for any of them.
std::string Latin1ToUtf8(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (byte < 0x80) {
      text += static_cast<char>(byte);
    } else {
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

// The resource table is the bytes from its offset up to the resident-name
// table, which follows it: the system loads exactly those. Every read of the
// walk stays in them, so what it keeps is bounded by their 64 KB.
class ResourceTableWalk {
 public:
  ResourceTableWalk(const FileBytes& file, std::uint64_t start, std::uint64_t end)
      : file_(file), start_(start), size_(end - start) {}

  NeModule Walk() {
    if (!Inside(0, 2)) return Damaged("its resource table is cut short.");
    NeModule module;
    module.alignmentShift = file_.U16(start_);
    if (module.alignmentShift > kLargestShift) return Damaged("its resource alignment shift is out of range.");
    std::uint64_t at = 2;
    while (true) {
      if (!Inside(at, 2)) return Damaged("its resource table has no end marker.");
      const std::uint16_t typeId = file_.U16(start_ + at);
      if (typeId == 0) break;
      if (!Inside(at, kTypeEntrySize)) return Damaged("a resource type entry runs past its resource table.");
      const std::uint64_t count = file_.U16(start_ + at + 2);
      NeResourceType& type = module.types.emplace_back();
      type.reserved = file_.U32(start_ + at + 4);
      const auto typeKey = Key(typeId);
      if (!typeKey) return Damaged(kNameOutside);
      type.type = *typeKey;
      at += kTypeEntrySize;
      if (!Inside(at, count * kNameEntrySize)) {
        return Damaged("a resource type's name entries run past its resource table.");
      }
      type.resources.reserve(count);
      for (std::uint64_t i = 0; i < count; ++i, at += kNameEntrySize) {
        NeResource& resource = type.resources.emplace_back();
        resource.offset = file_.U16(start_ + at);
        resource.length = file_.U16(start_ + at + 2);
        resource.flags = file_.U16(start_ + at + 4);
        const auto nameKey = Key(file_.U16(start_ + at + 6));
        if (!nameKey) return Damaged(kNameOutside);
        resource.name = *nameKey;
        resource.dataOffset = std::uint64_t{resource.offset} << module.alignmentShift;
        resource.dataLength = std::uint64_t{resource.length} << module.alignmentShift;
        if (!file_.Holds(resource.dataOffset, resource.dataLength)) {
          return Damaged("a resource's data runs past the end of the file.");
        }
      }
    }
    module.verdict = ModuleVerdict::Sound;
    return module;
  }

 private:
  static constexpr const char* kNameOutside = "a resource name lies outside its resource table.";

  bool Inside(std::uint64_t offset, std::uint64_t length) const { return offset <= size_ && length <= size_ - offset; }

  // A number with the high bit set, else the offset in the table of a name
  // stored as a length byte and its characters.
  std::optional<NeResourceKey> Key(std::uint16_t id) const {
    if ((id & kNumbered) != 0) return NeResourceKey(std::int32_t{id & kNumberBits});
    if (!Inside(id, 1)) return std::nullopt;
    const std::uint64_t length = file_.U8(start_ + id);
    if (!Inside(id + 1u, length)) return std::nullopt;
    return NeResourceKey(Latin1ToUtf8(file_.Slice(start_ + id + 1u, length)));
  }

  const FileBytes& file_;
  std::uint64_t start_;
  std::uint64_t size_;
};

NeGroupIcon Refused(std::string problem) {
  NeGroupIcon group;
  group.problem = std::move(problem);
  return group;
}

std::string IconText(std::uint16_t id) { return "icon " + std::to_string(id); }

}  // namespace

NeModule ReadNeModule(std::span<const std::uint8_t> bytes) {
  const FileBytes file(bytes);
  // Without both signatures it is some other kind of file (a PE module among them).
  if (!file.Holds(0, 2) || file.U16(0) != kDosSignature) return {};
  if (!file.Holds(kNewHeaderField, 4)) return {};
  const std::uint64_t header = file.U32(kNewHeaderField);
  if (!file.Holds(header, 2) || file.U16(header) != kNeSignature) return {};
  if (!file.Holds(header, kNeHeaderSize)) return Damaged("its NE header is cut short.");

  const std::uint64_t tableStart = header + file.U16(header + kResourceTableField);
  const std::uint64_t tableEnd = header + file.U16(header + kResidentNamesField);
  if (tableStart >= tableEnd) {
    NeModule module;
    module.verdict = ModuleVerdict::Sound;
    return module;
  }
  if (!file.Holds(tableStart, tableEnd - tableStart)) {
    return Damaged("its resource table runs past the end of the file.");
  }
  return ResourceTableWalk(file, tableStart, tableEnd).Walk();
}

const NeResource* FindNeResource(const NeModule& module, std::int32_t type, const NeResourceKey& name) {
  for (const NeResourceType& entry : module.types) {
    if (entry.type != NeResourceKey(type)) continue;
    for (const NeResource& resource : entry.resources) {
      if (resource.name == name) return &resource;
    }
  }
  return nullptr;
}

std::vector<NeResourceKey> NeGroupIconNames(const NeModule& module) {
  std::vector<NeResourceKey> names;
  for (const NeResourceType& entry : module.types) {
    if (entry.type != NeResourceKey(kGroupIconResourceType)) continue;
    for (const NeResource& resource : entry.resources) names.push_back(resource.name);
  }
  return names;
}

NeGroupIcon ReadNeGroupIcon(std::span<const std::uint8_t> bytes, const NeModule& module, const NeResourceKey& name) {
  if (module.verdict != ModuleVerdict::Sound) return Refused("the module cannot be read.");
  const FileBytes file(bytes);
  const NeResource* groupResource = FindNeResource(module, kGroupIconResourceType, name);
  if (groupResource == nullptr) return Refused("the module holds no such group icon.");
  // The module was read from these bytes; its group and images are checked
  // against them again all the same, so that other bytes are never overrun.
  if (!file.Holds(groupResource->dataOffset, groupResource->dataLength)) {
    return Refused("the group's data runs past the end of the file.");
  }
  const FileBytes group(file.Slice(groupResource->dataOffset, groupResource->dataLength));
  if (!group.Holds(0, kIconDirSize)) return Refused("the group's directory is cut short.");
  const std::uint64_t count = group.U16(4);
  if (count == 0) return Refused("the group holds no images.");
  if (count > kMostGroupEntries) return Refused("the group names more images than an icon can hold.");
  if (!group.Holds(kIconDirSize, count * kGroupEntrySize)) return Refused("the group's directory is cut short.");

  // Every image is found and measured before anything is copied, so that a
  // group naming the same large image over and over allocates nothing.
  std::vector<const NeResource*> icons(count);
  std::uint64_t imageBytes = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t record = kIconDirSize + i * kGroupEntrySize;
    const std::uint32_t size = group.U32(record + 8);
    const std::uint16_t id = group.U16(record + 12);
    icons[i] = FindNeResource(module, kIconResourceType, NeResourceKey(std::int32_t{id}));
    if (icons[i] == nullptr) return Refused("the group names " + IconText(id) + ", which the module does not hold.");
    if (icons[i]->dataLength == 0 || size == 0) return Refused(IconText(id) + " is empty.");
    if (size > icons[i]->dataLength) return Refused(IconText(id) + " is shorter than the group says.");
    if (!file.Holds(icons[i]->dataOffset, size)) return Refused(IconText(id) + " runs past the end of the file.");
    imageBytes += size;
    if (imageBytes > kMostImageBytesPerModuleByte * file.Size()) {
      return Refused("the group's images would take more than twice the module's size.");
    }
  }

  const std::uint64_t icoSize = kIconDirSize + count * kIconDirEntrySize + imageBytes;
  if (icoSize > UINT32_MAX) return Refused("the group's images would not fit in an icon file.");

  NeGroupIcon result;
  result.header = ReadIconDir(group.Slice(0, kIconDirSize).data());
  result.entries.resize(count);
  result.images.resize(count);
  std::uint64_t offset = kIconDirSize + count * kIconDirEntrySize;
  for (std::uint64_t i = 0; i < count; ++i) {
    // The first 12 bytes of a group entry are those of a .ico entry; the
    // image offset follows from the images before it.
    std::uint8_t fields[kIconDirEntrySize] = {};
    std::memcpy(fields, group.Slice(kIconDirSize + i * kGroupEntrySize, 12).data(), 12);
    IconDirEntry& entry = result.entries[i];
    entry = ReadIconDirEntry(fields);
    entry.dwImageOffset = static_cast<std::uint32_t>(offset);
    const auto image = file.Slice(icons[i]->dataOffset, entry.dwBytesInRes);
    result.images[i].assign(image.begin(), image.end());
    offset += entry.dwBytesInRes;
  }
  return result;
}

std::vector<std::uint8_t> IcoFileBytes(const NeGroupIcon& group) {
  std::uint64_t offset = kIconDirSize + group.entries.size() * kIconDirEntrySize;
  std::vector<std::uint8_t> bytes(offset);
  WriteIconDir(group.header, bytes.data());
  for (std::size_t i = 0; i < group.entries.size(); ++i) {
    IconDirEntry entry = group.entries[i];
    entry.dwImageOffset = static_cast<std::uint32_t>(offset);
    WriteIconDirEntry(entry, bytes.data() + kIconDirSize + i * kIconDirEntrySize);
    bytes.insert(bytes.end(), group.images[i].begin(), group.images[i].end());
    offset += group.images[i].size();
  }
  return bytes;
}

}  // namespace quenby::icons
