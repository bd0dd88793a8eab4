#include "icons/core/ne_module.h"

#include <algorithm>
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

  // A damaged table keeps every entry read before the damage, so that the
  // groups that lie whole in the file can still be read.
  NeModule Walk() {
    if (!Inside(0, 2)) return Damaged("its resource table is cut short.");
    module_.alignmentShift = file_.U16(start_);
    if (module_.alignmentShift > kLargestShift) return Damaged("its resource alignment shift is out of range.");
    module_.verdict = ModuleVerdict::Sound;
    std::uint64_t at = 2;
    while (true) {
      if (!Inside(at, 2)) return Lost("its resource table has no end marker.");
      const std::uint16_t typeId = file_.U16(start_ + at);
      if (typeId == 0) break;
      if (!Inside(at, kTypeEntrySize)) return Lost("a resource type entry runs past its resource table.");
      const std::uint64_t count = file_.U16(start_ + at + 2);
      NeResourceType& type = module_.types.emplace_back();
      type.reserved = file_.U32(start_ + at + 4);
      type.type = Key(typeId);
      at += kTypeEntrySize;
      const std::uint64_t whole = std::min(count, (size_ - at) / kNameEntrySize);
      if (whole < count) Note("a resource type's name entries run past its resource table.");
      type.resources.reserve(whole);
      for (std::uint64_t i = 0; i < whole; ++i, at += kNameEntrySize) {
        NeResource& resource = type.resources.emplace_back();
        resource.offset = file_.U16(start_ + at);
        resource.length = file_.U16(start_ + at + 2);
        resource.flags = file_.U16(start_ + at + 4);
        resource.name = Key(file_.U16(start_ + at + 6));
        resource.dataOffset = std::uint64_t{resource.offset} << module_.alignmentShift;
        resource.dataLength = std::uint64_t{resource.length} << module_.alignmentShift;
        if (!file_.Holds(resource.dataOffset, resource.dataLength)) {
          // Cut short: what lies in the file is kept, an image may still be whole.
          resource.dataLength = resource.dataOffset < file_.Size() ? file_.Size() - resource.dataOffset : 0;
          if (resource.dataOffset > file_.Size()) resource.dataOffset = file_.Size();
          Note("a resource's data runs past the end of the file.");
        }
      }
      if (whole < count) return std::move(module_);
    }
    return std::move(module_);
  }

 private:
  static constexpr const char* kNameOutside = "a resource name lies outside its resource table.";

  bool Inside(std::uint64_t offset, std::uint64_t length) const { return offset <= size_ && length <= size_ - offset; }

  void Note(const char* problem) {
    if (module_.problem.empty()) module_.problem = problem;
    module_.verdict = ModuleVerdict::Damaged;
  }

  NeModule Lost(const char* problem) {
    Note(problem);
    return std::move(module_);
  }

  // A number with the high bit set, else the offset in the table of a name
  // stored as a length byte and its characters; a name outside the table
  // gets a placeholder, so that its resource still loads.
  NeResourceKey Key(std::uint16_t id) {
    if ((id & kNumbered) != 0) return NeResourceKey(std::int32_t{id & kNumberBits});
    if (Inside(id, 1)) {
      const std::uint64_t length = file_.U8(start_ + id);
      if (Inside(id + 1u, length)) return NeResourceKey(Latin1ToUtf8(file_.Slice(start_ + id + 1u, length)));
    }
    Note(kNameOutside);
    return NeResourceKey(std::string(kUnnamedResource));
  }

  const FileBytes& file_;
  std::uint64_t start_;
  std::uint64_t size_;
  NeModule module_;
};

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

GroupIcon ReadNeGroupIcon(std::span<const std::uint8_t> bytes, const NeModule& module, const NeResourceKey& name) {
  GroupIcon refused;
  refused.fault = GroupFault::Unreadable;
  if (module.verdict == ModuleVerdict::NotAModule) {
    refused.problem = "the module cannot be read.";
    return refused;
  }
  const NeResource* group = FindNeResource(module, kGroupIconResourceType, name);
  if (group == nullptr) {
    refused.problem = "the module holds no such group icon.";
    return refused;
  }
  return CopyGroupIcon(
      bytes, {group->dataOffset, group->dataLength}, [&](std::uint16_t id) -> std::optional<ResourceData> {
        const NeResource* icon = FindNeResource(module, kIconResourceType, NeResourceKey(std::int32_t{id}));
        if (icon == nullptr) return std::nullopt;
        return ResourceData{icon->dataOffset, icon->dataLength};
      });
}

}  // namespace quenby::icons
