#include "icons/core/module_check.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "icons/core/file_bytes.h"
#include "icons/core/pe_layout.h"

namespace quenby::icons {
namespace {

constexpr int kLanguageLevel = 2;  // type 0, name 1, language 2: its entries are data

ModuleCheck Damaged(std::string problem) { return {ModuleVerdict::Damaged, std::move(problem)}; }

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
  ResourceTreeWalk(const FileBytes& file, const std::vector<PeSection>& sections, std::uint64_t root, std::uint64_t end,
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
    if (!Claim(offset, kResourceDirectorySize, "a resource directory")) return false;
    const std::uint64_t at = root_ + offset;
    const std::uint64_t count = std::uint64_t{file_.U16(at + 12)} + file_.U16(at + 14);
    const std::uint64_t entries = offset + kResourceDirectorySize;
    if (!Claim(entries, count * kResourceEntrySize, "a resource directory's entry table")) return false;
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::uint64_t entry = root_ + entries + i * kResourceEntrySize;
      const std::uint32_t name = file_.U32(entry);
      const std::uint32_t target = file_.U32(entry + 4);
      if ((name & kResourceHighBit) != 0 && !Name(name & ~kResourceHighBit)) return false;
      const bool isDirectory = (target & kResourceHighBit) != 0;
      if (level == 0 && !Wanted(name)) continue;  // a named type has the high bit, so no wanted number
      if (level < kLanguageLevel) {
        if (!isDirectory) return Fail("its resource tree has data where a directory belongs.");
        if (!Directory(target & ~kResourceHighBit, level + 1)) return false;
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
    if (!Claim(offset, kResourceDataEntrySize, "a resource data entry")) return false;
    const std::uint32_t rva = file_.U32(root_ + offset);
    const std::uint32_t length = file_.U32(root_ + offset + 4);
    const auto data = FileOffsetOf(sections_, rva);
    if (!data) return Fail("a resource's data lies in none of its sections.");
    if (!file_.Holds(*data, length)) return Fail("a resource's data runs past the end of the file.");
    return true;
  }

  const FileBytes& file_;
  const std::vector<PeSection>& sections_;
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
  const PeLayout layout = ReadPeLayout(bytes);
  if (layout.verdict == ModuleVerdict::NotAModule) return {};
  if (layout.verdict == ModuleVerdict::Damaged) return Damaged(layout.problem);
  if (!layout.hasResources) return {ModuleVerdict::Sound, {}};
  const std::uint64_t root = layout.resourceRoot;
  const std::uint64_t end = layout.resourceEnd;
  const std::vector<PeSection>& sections = layout.sections;
  if (!file.Holds(0, end)) return Damaged("its resource section runs past the end of the file.");

  std::string problem = ResourceTreeWalk(file, sections, root, end, onlyTypes).Walk();
  if (!problem.empty()) return Damaged(std::move(problem));
  return {ModuleVerdict::Sound, {}};
}

}  // namespace quenby::icons
