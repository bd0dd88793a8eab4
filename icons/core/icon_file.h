#pragma once
// One icon in memory: the directory of a .ico file and the raw block of every
// image. Images are numbered from 1. Portable: the device operations that turn
// images into system bitmaps and icons live in icons/win/icon_file_gdi.h, loading
// from executables in icons/load_icon_from_exe.h.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "icons/core/ico_format.h"
#include "icons/core/out_of_memory.h"

// <windows.h> maps LoadIcon to LoadIconW. The member keeps its own name here,
// and a LoadIconW twin serves translation units that include <windows.h>
// after this header; Win32 code calls the system's LoadIconW by that name.
#ifdef LoadIcon
#undef LoadIcon
#endif

namespace quenby::icons {

// Empty for icons from .ico files or built in memory; the number or the name
// of the group-icon resource for icons loaded from an executable.
using IconResourceID = std::variant<std::monostate, std::int32_t, std::string>;

// Error offsets of the icon classes (number = ObjectErrorNumber(offset)).
enum IconError : int {
  kIconAlreadyExists = 1049,
  kIconModuleDamaged = 1049,
  kIconLoadFailed = 1050,
  kIconNoFilename = 1051,
  kIconCannotSave = 1052,
  kIconWriteFailed = 1053,
  kIconResourceNotFound = 1055,
  kIconResourceNotLoaded = 1056,
  kIconResourceBitsFailed = 1057,
};

// The numbers callers know for a bad index and a value too large for its
// field, kept from the error numbering of older versions (memory that runs
// out is error 7, icons/core/out_of_memory.h).
inline constexpr std::int32_t kErrorSubscriptOutOfRange = 9;
inline constexpr std::int32_t kErrorOverflow = 6;

class IconFile {
 public:
  IconFile() = default;
  // A copy is deep; CloneTo is the named form used by the windows.
  IconFile(const IconFile&) = default;
  IconFile& operator=(const IconFile&) = default;
  IconFile(IconFile&&) noexcept = default;
  IconFile& operator=(IconFile&&) noexcept = default;

  void CloneTo(IconFile& cThis) const;

  const std::filesystem::path& Filename() const { return filename_; }
  const IconResourceID& ResourceID() const { return resourceId_; }

  int ImageCount() const { return header_.idCount; }
  int ImageWidth(int nIndex) const { return Entry(nIndex).bWidth; }
  int ImageHeight(int nIndex) const { return Entry(nIndex).bHeight; }
  // bColorCount, else 2 to the power wBitCount; a bit count of 1024 or more
  // (no real image has one) gives 2^1023, the largest power of two a double holds.
  double ImageColourCount(int nIndex) const;
  bool ImageHasAlphaChannel(int nIndex) const { return Entry(nIndex).wBitCount > 24; }
  std::uint32_t ImageSize(int nIndex) const { return Entry(nIndex).dwBytesInRes; }

  void RemoveImage(int nIndex);
  void AddImage(int nWidth, int nHeight, int nColourCount);
  int AddImages(int nWidth, int nHeight, int nBitCount);
  // Stores a PNG-compressed 32-bit image of 1 to 256 pixels a side (256 is
  // written as 0 in the directory): it replaces the 32-bit image of that size
  // when the icon has one, else it is appended. Returns its index.
  int SetPngImage(int nWidth, int nHeight, std::vector<std::uint8_t> png);

  bool LoadIcon(const std::filesystem::path& file);
#ifdef _WIN32
  bool LoadIconW(const std::filesystem::path& file) { return LoadIcon(file); }
#endif
  bool SaveIcon(const std::filesystem::path& fileName = {});

  // Copy the caller's colour or mask rows, in the block's own row format
  // (bottom row first, rows padded to 4 bytes), into image lIndex. An index out
  // of range or a block too short for its own header copies nothing.
  void SetImageBits(int lIndex, const void* bits);
  void SetMaskBits(int lIndex, const void* bits);

  // 1-based index of the first image of that size and depth, or 0.
  int IconIndex(int nWidth, int nHeight, int nBitCount) const;

  // Raw access for the device operations and loaders of this subsystem.
  const IconDir& Header() const { return header_; }
  const IconDirEntry& Entry(int nIndex) const;
  std::span<const std::uint8_t> ImageData(int nIndex) const;
  std::span<std::uint8_t> ImageData(int nIndex);
  // Where the rows of image nIndex lie, or nothing for an index out of range,
  // a PNG block or a block that cannot hold what its header describes.
  std::optional<ImageLayout> ImageLayoutOf(int nIndex) const;

  // Used by the executable loader: start afresh, then take a whole directory
  // at once (header.idCount entries and as many blocks, each block exactly
  // its entry's dwBytesInRes long).
  void Reset(std::filesystem::path filename);
  void SetResourceID(IconResourceID id) { resourceId_ = std::move(id); }
  void Assign(const IconDir& header, std::vector<IconDirEntry> entries, std::vector<std::vector<std::uint8_t>> images);

 private:
  void CheckIndex(int nIndex) const;
  void ClearImages();
  // Makes room in the directory for one more entry; returns where the new
  // block goes (`afterLargestOffset`: after the block with the largest offset,
  // else after the last entry's block).
  std::uint32_t GrowDirectory(bool afterLargestOffset);
  // Appends the entry (its offset placed by GrowDirectory) and a zero block
  // with its header and colour table; the icon is unchanged if memory runs out.
  int AppendNewImage(IconDirEntry entry, std::span<const std::uint8_t> colourTable, bool afterLargestOffset);
  bool ReadIconFile(const std::filesystem::path& file);
  bool WriteIconFile(const std::filesystem::path& fileName);

  std::filesystem::path filename_;
  IconResourceID resourceId_;
  IconDir header_;
  std::vector<IconDirEntry> entries_;
  std::vector<std::vector<std::uint8_t>> images_;
};

}  // namespace quenby::icons
