#include "icons/core/module_icons.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "icons/core/file_bytes.h"
#include "icons/core/ne_module.h"
#include "icons/core/pe_layout.h"

namespace quenby::icons {
namespace {

constexpr std::uint32_t kIconType = 3;
constexpr std::uint32_t kGroupIconType = 14;

ModuleIcons Damaged(std::string problem) {
  ModuleIcons module;
  module.verdict = ModuleVerdict::Damaged;
  module.problem = std::move(problem);
  return module;
}

void AppendUtf8(std::string& text, std::uint32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The resource tree of the two icon types, read leniently: a branch that
// leaves the resource section, or data outside the file, loses that branch
// alone. Every entry table read spends its size from a budget of the
// section's size, so that a tree whose branches meet (or loop) is read in
// time linear in the section whatever its counts say.
class ResourceTreeReader {
 public:
  ResourceTreeReader(const FileBytes& file, const std::vector<PeSection>& sections, std::uint64_t root,
                     std::uint64_t end)
      : file_(file), sections_(sections), root_(root), size_(end - root), budget_(end - root) {}

  ModuleIcons Read() {
    module_.verdict = ModuleVerdict::Sound;
    const auto types = Entries(0);
    if (!types) return std::move(module_);
    for (const auto& [name, target] : *types) {
      if (name != kIconType && name != kGroupIconType) continue;
      if ((target & kResourceHighBit) == 0) {
        Note("its resource tree has data where a directory belongs.");
        continue;
      }
      ReadNames(target & ~kResourceHighBit, name == kIconType ? module_.icons : module_.groups);
    }
    return std::move(module_);
  }

 private:
  using Entry = std::pair<std::uint32_t, std::uint32_t>;  // name or id, and target

  bool Inside(std::uint64_t offset, std::uint64_t length) const { return offset <= size_ && length <= size_ - offset; }

  void Note(const char* problem) {
    if (module_.problem.empty()) module_.problem = problem;
    module_.verdict = ModuleVerdict::Damaged;
  }

  std::optional<std::vector<Entry>> Entries(std::uint64_t offset) {
    if (!Inside(offset, kResourceDirectorySize)) {
      Note("a resource directory lies outside its resource section.");
      return std::nullopt;
    }
    const std::uint64_t at = root_ + offset;
    const std::uint64_t count = std::uint64_t{file_.U16(at + 12)} + file_.U16(at + 14);
    const std::uint64_t length = kResourceDirectorySize + count * kResourceEntrySize;
    if (!Inside(offset, length)) {
      Note("a resource directory's entry table lies outside its resource section.");
      return std::nullopt;
    }
    if (length > budget_) {
      Note("its resource tree loops back on itself or overlaps.");
      return std::nullopt;
    }
    budget_ -= length;
    std::vector<Entry> entries(count);
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::uint64_t entry = at + kResourceDirectorySize + i * kResourceEntrySize;
      entries[i] = {file_.U32(entry), file_.U32(entry + 4)};
    }
    return entries;
  }

  ResourceKey Key(std::uint32_t name) {
    if ((name & kResourceHighBit) == 0) return static_cast<std::int32_t>(name);
    const std::uint64_t offset = name & ~kResourceHighBit;
    if (Inside(offset, 2) && Inside(offset + 2, 2 * std::uint64_t{file_.U16(root_ + offset)})) {
      const std::uint64_t length = file_.U16(root_ + offset);
      std::string text;
      for (std::uint64_t i = 0; i < length; ++i) {
        std::uint32_t c = file_.U16(root_ + offset + 2 + 2 * i);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < length) {
          const std::uint32_t low = file_.U16(root_ + offset + 4 + 2 * i);
          if (low >= 0xDC00 && low < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            ++i;
          }
        }
        AppendUtf8(text, c);
      }
      return text;
    }
    Note("a resource name lies outside its resource section.");
    return std::string(kUnnamedResource);
  }

  void ReadNames(std::uint64_t offset, std::vector<ModuleResource>& into) {
    const auto names = Entries(offset);
    if (!names) return;
    for (const auto& [name, target] : *names) {
      if ((target & kResourceHighBit) == 0) {
        Note("its resource tree has data where a directory belongs.");
        continue;
      }
      // The first language is the one read, as wrestool reads it.
      const auto languages = Entries(target & ~kResourceHighBit);
      if (!languages || languages->empty()) continue;
      const std::uint32_t dataEntry = languages->front().second;
      if ((dataEntry & kResourceHighBit) != 0) {
        Note("its resource tree is nested too deep.");
        continue;
      }
      if (const auto data = Data(dataEntry)) into.push_back({Key(name), *data});
    }
  }

  std::optional<ResourceData> Data(std::uint64_t offset) {
    if (!Inside(offset, kResourceDataEntrySize)) {
      Note("a resource data entry lies outside its resource section.");
      return std::nullopt;
    }
    const std::uint32_t rva = file_.U32(root_ + offset);
    const std::uint32_t length = file_.U32(root_ + offset + 4);
    const auto at = FileOffsetOf(sections_, rva);
    if (!at || *at > file_.Size()) {
      Note("a resource's data lies in none of its sections.");
      return std::nullopt;
    }
    if (!file_.Holds(*at, length)) {
      // Cut short: what lies in the file is kept, its images may still be whole.
      Note("a resource's data runs past the end of the file.");
      return ResourceData{*at, file_.Size() - *at};
    }
    return ResourceData{*at, length};
  }

  const FileBytes& file_;
  const std::vector<PeSection>& sections_;
  std::uint64_t root_;
  std::uint64_t size_;
  std::uint64_t budget_;
  ModuleIcons module_;
};

void IndexIcons(ModuleIcons& module) {
  module.iconsById.clear();
  module.iconsById.reserve(module.icons.size());
  for (std::size_t i = 0; i < module.icons.size(); ++i) {
    if (const auto* id = std::get_if<std::int32_t>(&module.icons[i].name); id && *id >= 0 && *id <= 0xFFFF) {
      module.iconsById.emplace_back(static_cast<std::uint16_t>(*id), i);
    }
  }
  std::ranges::sort(module.iconsById);  // positions break ties: the first icon of an id wins
}

}  // namespace

std::optional<ResourceData> ModuleIcons::Icon(std::uint16_t id) const {
  const auto found = std::ranges::lower_bound(iconsById, std::pair<std::uint16_t, std::size_t>{id, 0});
  if (found == iconsById.end() || found->first != id) return std::nullopt;
  return icons[found->second].data;
}

GroupIcon ModuleIcons::Group(std::span<const std::uint8_t> file, std::size_t index) const {
  if (index >= groups.size()) {
    GroupIcon missing;
    missing.fault = GroupFault::Unreadable;
    missing.problem = "the module holds no such group icon.";
    return missing;
  }
  return CopyGroupIcon(file, groups[index].data, [this](std::uint16_t id) { return Icon(id); });
}

ModuleIcons ReadPeModuleIcons(std::span<const std::uint8_t> bytes) {
  const FileBytes file(bytes);
  const PeLayout layout = ReadPeLayout(bytes);
  if (layout.verdict == ModuleVerdict::NotAModule) return {};
  if (layout.verdict == ModuleVerdict::Damaged) return Damaged(layout.problem);
  ModuleIcons module;
  module.verdict = ModuleVerdict::Sound;
  if (!layout.hasResources) return module;
  // A section cut short by the end of the file is read as far as it goes.
  const std::uint64_t root = layout.resourceRoot;
  std::uint64_t end = layout.resourceEnd;
  const bool cutShort = end > file.Size();
  end = std::min<std::uint64_t>(end, file.Size());
  if (root >= end) return Damaged("its resource section runs past the end of the file.");
  module = ResourceTreeReader(file, layout.sections, root, end).Read();
  // A section cut short explains whatever else was found missing in it.
  if (cutShort) {
    module.verdict = ModuleVerdict::Damaged;
    module.problem = "its resource section runs past the end of the file.";
  }
  IndexIcons(module);
  return module;
}

ModuleIcons ReadNeModuleIcons(std::span<const std::uint8_t> bytes) {
  NeModule ne = ReadNeModule(bytes);
  ModuleIcons module;
  module.verdict = ne.verdict;
  module.problem = std::move(ne.problem);
  for (NeResourceType& type : ne.types) {
    std::vector<ModuleResource>* into = nullptr;
    if (type.type == NeResourceKey(kGroupIconResourceType)) into = &module.groups;
    if (type.type == NeResourceKey(kIconResourceType)) into = &module.icons;
    if (!into) continue;
    for (NeResource& resource : type.resources) {
      into->push_back({std::move(resource.name), {resource.dataOffset, resource.dataLength}});
    }
  }
  IndexIcons(module);
  return module;
}

ModuleIcons ReadModuleIcons(std::span<const std::uint8_t> file) {
  ModuleIcons pe = ReadPeModuleIcons(file);
  if (pe.verdict != ModuleVerdict::NotAModule) return pe;
  return ReadNeModuleIcons(file);
}

}  // namespace quenby::icons
