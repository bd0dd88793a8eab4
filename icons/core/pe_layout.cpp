#include "icons/core/pe_layout.h"

#include <utility>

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

PeLayout Damaged(std::string problem) {
  PeLayout layout;
  layout.verdict = ModuleVerdict::Damaged;
  layout.problem = std::move(problem);
  return layout;
}

const PeSection* SectionOf(const std::vector<PeSection>& sections, std::uint64_t rva) {
  for (const PeSection& s : sections) {
    if (s.virtualAddress <= rva && rva < s.virtualAddress + s.rawSize) return &s;
  }
  return nullptr;
}

}  // namespace

std::optional<std::uint64_t> FileOffsetOf(const std::vector<PeSection>& sections, std::uint64_t rva) {
  const PeSection* s = SectionOf(sections, rva);
  if (!s) return std::nullopt;
  return s->rawOffset + (rva - s->virtualAddress);
}

PeLayout ReadPeLayout(std::span<const std::uint8_t> bytes) {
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
  PeLayout layout;
  layout.verdict = ModuleVerdict::Sound;
  layout.sections.reserve(sectionCount);
  for (std::uint64_t i = 0; i < sectionCount; ++i) {
    const std::uint64_t header = sectionTable + i * kSectionHeaderSize;
    layout.sections.push_back({file.U32(header + 12), file.U32(header + 16), file.U32(header + 20)});
  }

  const std::uint64_t rootRva = hasResourceDirectory ? file.U32(resourceDirectory) : 0;
  if (rootRva == 0) return layout;
  layout.hasResources = true;
  // A directory inside the headers is read there; anywhere else through the
  // section that holds it, as the resource functions do.
  layout.resourceRoot = rootRva;
  layout.resourceEnd = sizeOfHeaders;
  if (rootRva >= sizeOfHeaders) {
    const PeSection* section = SectionOf(layout.sections, rootRva);
    if (!section) return Damaged("its resource directory lies in none of its sections.");
    layout.resourceRoot = section->rawOffset + (rootRva - section->virtualAddress);
    layout.resourceEnd = section->rawOffset + section->rawSize;
  }
  return layout;
}

}  // namespace quenby::icons
