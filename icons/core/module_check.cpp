#include "icons/core/module_check.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "icons/core/file_bytes.h"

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
constexpr int kLanguageLevel = 2;  // type 0, name 1, language 2: its entries are data

struct Section {
  std::uint64_t virtualAddress;
  std::uint64_t rawSize;
  std::uint64_t rawOffset;
};

ModuleCheck Damaged(std::string problem) { return {ModuleVerdict::Damaged, std::move(problem)}; }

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

constexpr const char* kOverlap = "its resource tree loops back on itself or overlaps.";

// Walks the resource tree inside [root, end) of the file. Every directory,
// entry table and data entry claims its bytes: once more bytes are claimed
// than the section holds, some were claimed twice and the walk stops, so it
// stays linear in the section's size whatever the counts say (and the depth
// is fixed). Claims that overlap (a node reached twice: a loop, or two trees
// sharing one) are found at the end by sorting them, which costs far less
// than keeping an ordered set or a map of the section while walking.
class ResourceTreeWalk {
 public:
  ResourceTreeWalk(const FileBytes& file, const std::vector<Section>& sections, std::uint64_t root, std::uint64_t end,
                   std::span<const std::uint32_t> onlyTypes)
      : file_(file), sections_(sections), root_(root), size_(end - root), onlyTypes_(onlyTypes) {}

  // Empty when the tree is sound, else what is wrong with it.
  std::string Walk() {
    if (Directory(0, 0) && Overlapping()) Fail(kOverlap);
    return problem_;
  }

 private:
  bool Inside(std::uint64_t offset, std::uint64_t length) const { return offset <= size_ && length <= size_ - offset; }

  bool Claim(std::uint64_t offset, std::uint64_t length, const char* what) {
    if (!Inside(offset, length)) return Fail(std::string(what) + " lies outside its resource section.");
    claimedBytes_ += length;
    if (claimedBytes_ > size_) return Fail(kOverlap);
    // The section is smaller than 4 GB: its raw size is a 32-bit field.
    if (length != 0)
      claimed_.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(offset + length)});
    return true;
  }

  bool Overlapping() {
    std::ranges::sort(claimed_);
    return std::ranges::adjacent_find(claimed_, [](const auto& a, const auto& b) { return b.first < a.second; }) !=
           claimed_.end();
  }

  bool Wanted(std::uint32_t type) const {
    return onlyTypes_.empty() || std::ranges::find(onlyTypes_, type) != onlyTypes_.end();
  }

  bool Fail(std::string problem) {
    if (problem_.empty()) problem_ = std::move(problem);
    return false;
  }

  bool Directory(std::uint64_t offset, int level) {
    if (!Claim(offset, kDirectorySize, "a resource directory")) return false;
    const std::uint64_t at = root_ + offset;
    const std::uint64_t count = std::uint64_t{file_.U16(at + 12)} + file_.U16(at + 14);
    const std::uint64_t entries = offset + kDirectorySize;
    if (!Claim(entries, count * kDirectoryEntrySize, "a resource directory's entry table")) return false;
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::uint64_t entry = root_ + entries + i * kDirectoryEntrySize;
      const std::uint32_t name = file_.U32(entry);
      const std::uint32_t target = file_.U32(entry + 4);
      if ((name & kHighBit) != 0 && !Name(name & ~kHighBit)) return false;
      const bool isDirectory = (target & kHighBit) != 0;
      if (level == 0 && !Wanted(name)) continue;  // a named type has the high bit, so no wanted number
      if (level < kLanguageLevel) {
        if (!isDirectory) return Fail("its resource tree has data where a directory belongs.");
        if (!Directory(target & ~kHighBit, level + 1)) return false;
      } else {
        if (isDirectory) return Fail("its resource tree is nested too deep.");
        if (!DataEntry(target)) return false;
      }
    }
    return true;
  }

  // Names may be shared between entries, so they are only bounded, not claimed.
  bool Name(std::uint64_t offset) {
    if (!Inside(offset, 2) || !Inside(offset + 2, 2 * std::uint64_t{file_.U16(root_ + offset)})) {
      return Fail("a resource name lies outside its resource section.");
    }
    return true;
  }

  bool DataEntry(std::uint64_t offset) {
    if (!Claim(offset, kDataEntrySize, "a resource data entry")) return false;
    const std::uint32_t rva = file_.U32(root_ + offset);
    const std::uint32_t length = file_.U32(root_ + offset + 4);
    const auto data = FileOffsetOf(sections_, rva);
    if (!data) return Fail("a resource's data lies in none of its sections.");
    if (!file_.Holds(*data, length)) return Fail("a resource's data runs past the end of the file.");
    return true;
  }

  const FileBytes& file_;
  const std::vector<Section>& sections_;
  std::uint64_t root_;
  std::uint64_t size_;
  std::span<const std::uint32_t> onlyTypes_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> claimed_;  // [start, end) of each node
  std::uint64_t claimedBytes_ = 0;
  std::string problem_;
};

}  // namespace

ModuleCheck CheckModule(std::span<const std::uint8_t> bytes, std::span<const std::uint32_t> onlyTypes) {
  const FileBytes file(bytes);
  // Without both signatures the loader refuses the file by itself.
  if (!file.Holds(0, 2) || file.U16(0) != kDosSignature) return {};
  if (!file.Holds(kNewHeaderField, 4)) return {};
  const std::uint64_t ntHeaders = file.U32(kNewHeaderField);
  if (!file.Holds(ntHeaders, 4) || file.U32(ntHeaders) != kPeSignature) return {};

  const std::uint64_t fileHeader = ntHeaders + 4;
  if (!file.Holds(fileHeader, kFileHeaderSize)) return Damaged("its file header is cut short.");
  const std::uint64_t sectionCount = file.U16(fileHeader + 2);
  const std::uint64_t optionalSize = file.U16(fileHeader + 16);
  const std::uint64_t optional = fileHeader + kFileHeaderSize;
  if (!file.Holds(optional, optionalSize) || optionalSize < 2) {
    return Damaged("its optional header is cut short.");
  }
  const std::uint16_t magic = file.U16(optional);
  if (magic != kPe32Magic && magic != kPe32PlusMagic) {
    return Damaged("its optional header is of an unknown kind.");
  }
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

  const std::uint64_t rootRva = hasResourceDirectory ? file.U32(resourceDirectory) : 0;
  if (rootRva == 0) return {ModuleVerdict::Sound, {}};
  // A directory inside the headers is read there; anywhere else through the
  // section that holds it, as the resource functions do.
  std::uint64_t root = rootRva;
  std::uint64_t end = sizeOfHeaders;
  if (rootRva >= sizeOfHeaders) {
    const Section* section = nullptr;
    const auto offset = FileOffsetOf(sections, rootRva, &section);
    if (!offset) return Damaged("its resource directory lies in none of its sections.");
    root = *offset;
    end = section->rawOffset + section->rawSize;
  }
  if (!file.Holds(0, end)) return Damaged("its resource section runs past the end of the file.");

  std::string problem = ResourceTreeWalk(file, sections, root, end, onlyTypes).Walk();
  if (!problem.empty()) return Damaged(std::move(problem));
  return {ModuleVerdict::Sound, {}};
}

}  // namespace quenby::icons
