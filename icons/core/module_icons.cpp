#include "icons/core/module_icons.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "icons/core/file_bytes.h"
#include "icons/core/ne_module.h"

namespace quenby::icons {
namespace {

constexpr std::uint16_t kDosSignature = 0x5A4D;     // "MZ"
constexpr std::uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr std::uint64_t kNewHeaderField = 0x3C;     // e_lfanew
constexpr std::uint64_t kFileHeaderSize = 20;
constexpr std::uint64_t kSectionHeaderSize = 40;
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint64_t kSizeOfHeadersField = 60;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::uint64_t kDataDirectorySize = 8;
constexpr std::uint64_t kDirectorySize = 16;
constexpr std::uint64_t kDirectoryEntrySize = 8;
constexpr std::uint64_t kDataEntrySize = 16;
constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::uint32_t kIconType = 3;
constexpr std::uint32_t kGroupIconType = 14;

struct Section {
  std::uint64_t virtualAddress;
  std::uint64_t rawSize;
  std::uint64_t rawOffset;
};

ModuleIcons Damaged(std::string problem) {
  ModuleIcons module;
  module.verdict = ModuleVerdict::Damaged;
  module.problem = std::move(problem);
  return module;
}

// The file offset of an address as the resource functions of a module mapped
// as data find it: in the first section whose raw data covers it.
std::optional<std::uint64_t> FileOffsetOf(const std::vector<Section>& sections, std::uint64_t rva,
                                          const Section** found = nullptr) {
  for (const Section& s : sections) {
    if (s.virtualAddress <= rva && rva < s.virtualAddress + s.rawSize) {
      if (found) *found = &s;
      return s.rawOffset + (rva - s.virtualAddress);
    }
  }
  return std::nullopt;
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
  ResourceTreeReader(const FileBytes& file, const std::vector<Section>& sections, std::uint64_t root, std::uint64_t end)
      : file_(file), sections_(sections), root_(root), size_(end - root), budget_(end - root) {}

  ModuleIcons Read() {
    module_.verdict = ModuleVerdict::Sound;
    const auto types = Entries(0);
    if (!types) return std::move(module_);
    for (const auto& [name, target] : *types) {
      if (name != kIconType && name != kGroupIconType) continue;
      if ((target & kHighBit) == 0) {
        Note("its resource tree has data where a directory belongs.");
        continue;
      }
      ReadNames(target & ~kHighBit, name == kIconType ? module_.icons : module_.groups);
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
    if (!Inside(offset, kDirectorySize)) {
      Note("a resource directory lies outside its resource section.");
      return std::nullopt;
    }
    const std::uint64_t at = root_ + offset;
    const std::uint64_t count = std::uint64_t{file_.U16(at + 12)} + file_.U16(at + 14);
    const std::uint64_t length = kDirectorySize + count * kDirectoryEntrySize;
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
      const std::uint64_t entry = at + kDirectorySize + i * kDirectoryEntrySize;
      entries[i] = {file_.U32(entry), file_.U32(entry + 4)};
    }
    return entries;
  }

  ResourceKey Key(std::uint32_t name) {
    if ((name & kHighBit) == 0) return static_cast<std::int32_t>(name);
    const std::uint64_t offset = name & ~kHighBit;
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
      if ((target & kHighBit) == 0) {
        Note("its resource tree has data where a directory belongs.");
        continue;
      }
      // The first language is the one read, as wrestool reads it.
      const auto languages = Entries(target & ~kHighBit);
      if (!languages || languages->empty()) continue;
      const std::uint32_t dataEntry = languages->front().second;
      if ((dataEntry & kHighBit) != 0) {
        Note("its resource tree is nested too deep.");
        continue;
      }
      if (const auto data = Data(dataEntry)) into.push_back({Key(name), *data});
    }
  }

  std::optional<ResourceData> Data(std::uint64_t offset) {
    if (!Inside(offset, kDataEntrySize)) {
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
  const std::vector<Section>& sections_;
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
  if (!file.Holds(0, 2) || file.U16(0) != kDosSignature) return {};
  if (!file.Holds(kNewHeaderField, 4)) return {};
  const std::uint64_t ntHeaders = file.U32(kNewHeaderField);
  if (!file.Holds(ntHeaders, 4) || file.U32(ntHeaders) != kPeSignature) return {};

  const std::uint64_t fileHeader = ntHeaders + 4;
  if (!file.Holds(fileHeader, kFileHeaderSize)) return Damaged("its file header is cut short.");
  const std::uint64_t sectionCount = file.U16(fileHeader + 2);
  const std::uint64_t optionalSize = file.U16(fileHeader + 16);
  const std::uint64_t optional = fileHeader + kFileHeaderSize;
  if (!file.Holds(optional, optionalSize) || optionalSize < 2) return Damaged("its optional header is cut short.");
  const std::uint16_t magic = file.U16(optional);
  if (magic != kPe32Magic && magic != kPe32PlusMagic) return Damaged("its optional header is of an unknown kind.");
  const std::uint64_t directoryCountField = magic == kPe32Magic ? 92 : 108;
  const std::uint64_t resourceDirectory =
      optional + directoryCountField + 4 + kResourceDirectoryIndex * kDataDirectorySize;
  if (!file.Holds(optional, directoryCountField + 4)) return Damaged("its optional header is cut short.");
  const std::uint64_t sizeOfHeaders = file.U32(optional + kSizeOfHeadersField);
  const bool hasResourceDirectory = file.U32(optional + directoryCountField) > kResourceDirectoryIndex;
  if (hasResourceDirectory && !file.Holds(resourceDirectory, kDataDirectorySize)) {
    return Damaged("its optional header is cut short.");
  }

  const std::uint64_t sectionTable = optional + optionalSize;
  if (!file.Holds(sectionTable, sectionCount * kSectionHeaderSize)) {
    return Damaged("its section table runs past the end of the file.");
  }
  std::vector<Section> sections;
  sections.reserve(sectionCount);
  for (std::uint64_t i = 0; i < sectionCount; ++i) {
    const std::uint64_t header = sectionTable + i * kSectionHeaderSize;
    sections.push_back({file.U32(header + 12), file.U32(header + 16), file.U32(header + 20)});
  }

  ModuleIcons module;
  module.verdict = ModuleVerdict::Sound;
  const std::uint64_t rootRva = hasResourceDirectory ? file.U32(resourceDirectory) : 0;
  if (rootRva == 0) return module;
  // A directory inside the headers is read there; anywhere else through the
  // section that holds it, as the resource functions do. A section cut short
  // by the end of the file is read as far as it goes.
  std::uint64_t root = rootRva;
  std::uint64_t end = sizeOfHeaders;
  if (rootRva >= sizeOfHeaders) {
    const Section* section = nullptr;
    const auto offset = FileOffsetOf(sections, rootRva, &section);
    if (!offset) return Damaged("its resource directory lies in none of its sections.");
    root = *offset;
    end = section->rawOffset + section->rawSize;
  }
  const bool cutShort = end > file.Size();
  end = std::min<std::uint64_t>(end, file.Size());
  if (root >= end) return Damaged("its resource section runs past the end of the file.");
  module = ResourceTreeReader(file, sections, root, end).Read();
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
