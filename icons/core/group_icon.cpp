#include "icons/core/group_icon.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "icons/core/file_bytes.h"

namespace quenby::icons {
namespace {

constexpr std::uint64_t kGroupEntrySize = 14;
constexpr std::uint64_t kMostImageBytesPerFileByte = 2;

GroupIcon Refused(GroupFault fault, std::string problem) {
  GroupIcon group;
  group.fault = fault;
  group.problem = std::move(problem);
  return group;
}

std::string IconText(std::uint16_t id) { return "icon " + std::to_string(id); }

}  // namespace

GroupIcon CopyGroupIcon(std::span<const std::uint8_t> bytes, ResourceData where, const IconResourceFinder& findIcon) {
  const FileBytes file(bytes);
  if (!file.Holds(where.offset, where.length)) {
    return Refused(GroupFault::Unreadable, "the group's data runs past the end of the file.");
  }
  const FileBytes group(file.Slice(where.offset, where.length));
  if (!group.Holds(0, kIconDirSize)) return Refused(GroupFault::Unreadable, "the group's directory is cut short.");
  const std::uint64_t count = group.U16(4);
  if (count == 0) return Refused(GroupFault::Empty, "the group holds no images.");
  // A count of 32768 or more is negative in the signed field of a .ico file.
  if (count > kMostGroupImages) {
    return Refused(GroupFault::TooMany, "the group names more images than an icon can hold.");
  }
  if (!group.Holds(kIconDirSize, count * kGroupEntrySize)) {
    return Refused(GroupFault::Unreadable, "the group's directory is cut short.");
  }

  // Every image is found and measured before anything is copied, so that a
  // group naming the same large image over and over allocates nothing.
  std::vector<ResourceData> icons(count);
  std::uint64_t imageBytes = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t record = kIconDirSize + i * kGroupEntrySize;
    const std::uint32_t size = group.U32(record + 8);
    const std::uint16_t id = group.U16(record + 12);
    const std::optional<ResourceData> icon = findIcon(id);
    if (!icon) {
      return Refused(GroupFault::Unreadable, "the group names " + IconText(id) + ", which the module does not hold.");
    }
    if (icon->length == 0 || size == 0) return Refused(GroupFault::Unreadable, IconText(id) + " is empty.");
    if (size > icon->length) return Refused(GroupFault::Unreadable, IconText(id) + " is shorter than the group says.");
    if (!file.Holds(icon->offset, size)) {
      return Refused(GroupFault::Unreadable, IconText(id) + " runs past the end of the file.");
    }
    icons[i] = {icon->offset, size};
    imageBytes += size;
    if (imageBytes > kMostImageBytesPerFileByte * file.Size()) {
      return Refused(GroupFault::Unreadable, "the group's images would take more than twice the module's size.");
    }
  }

  GroupIcon result;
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
    const auto image = file.Slice(icons[i].offset, icons[i].length);
    result.images[i].assign(image.begin(), image.end());
    offset += entry.dwBytesInRes;
  }
  return result;
}

int GroupImageCount(std::span<const std::uint8_t> bytes, ResourceData where) {
  const FileBytes file(bytes);
  if (!file.Holds(where.offset, where.length) || where.length < kIconDirSize) return 0;
  return std::max(0, static_cast<int>(ReadIconDir(file.Slice(where.offset, kIconDirSize).data()).idCount));
}

std::vector<std::uint8_t> IcoFileBytes(const GroupIcon& group) {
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
