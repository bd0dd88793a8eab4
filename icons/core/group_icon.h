#pragma once
// Turning one group-icon resource of a module into the directory and image
// blocks of a .ico file. Every kind of module (PE, NE) finds its resources in
// its own way and hands them here as places in the file's bytes, so the copy
// and its limits are the same for all of them. Portable: byte arithmetic.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "icons/core/ico_format.h"

namespace quenby::icons {

// The name given to a resource whose stored name lies outside the module's
// resource table.
inline constexpr const char kUnnamedResource[] = "(unnamed)";

// Where a resource's data lies in the file.
struct ResourceData {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

// Why a group cannot become an icon.
enum class GroupFault {
  None,
  Empty,       // its directory names no images
  TooMany,     // more images than an icon's 16-bit offsets can number
  Unreadable,  // cut short, naming icons the module lacks or that are shorter than it says
};

struct GroupIcon {
  GroupFault fault = GroupFault::None;
  // Empty when the group was read, else why not, as the end of a sentence;
  // then nothing else is filled.
  std::string problem;
  IconDir header;
  std::vector<IconDirEntry> entries;  // offsets as in the .ico file
  std::vector<std::vector<std::uint8_t>> images;
};

// The most images a group may name: the offsets of a .ico file were once
// numbered in signed 16-bit arithmetic.
inline constexpr std::uint64_t kMostGroupImages = 2047;

// The icon resource numbered `id`, or nothing when the module holds none
// whose data lies in the file.
using IconResourceFinder = std::function<std::optional<ResourceData>(std::uint16_t id)>;

// Copies the group whose directory lies at `group` in `file`. Each image is
// the first dwBytesInRes bytes of the icon its entry names (an icon may be
// padded to the module's alignment). A group whose images together would take
// more than twice the file's size (the same data named over and over) is
// refused before anything is copied.
GroupIcon CopyGroupIcon(std::span<const std::uint8_t> file, ResourceData group, const IconResourceFinder& findIcon);

// The images a group's directory names, read from the directory alone; 0
// when it is cut short.
int GroupImageCount(std::span<const std::uint8_t> file, ResourceData group);

// The .ico file of a group that was read: the 6-byte header, the 16-byte
// entries and the images after them in entry order.
std::vector<std::uint8_t> IcoFileBytes(const GroupIcon& group);

}  // namespace quenby::icons
