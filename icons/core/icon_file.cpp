#include "icons/core/icon_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <utility>

#include "platform/core/error.h"
#include "platform/core/file_replace.h"

namespace quenby::icons {
namespace {

// Takes an offset from IconError and turns it into the full error number.
[[noreturn]] void Raise(int offset, std::string description) {
  throw ObjectError(ObjectErrorNumber(offset), std::move(description), ErrorSource("IconFile"));
}

// The overflow number is one of the runtime's own, so it is thrown as it is, without
// ObjectErrorNumber.
[[noreturn]] void RaiseOverflow() { throw ObjectError(kErrorOverflow, "Overflow", ErrorSource("IconFile")); }

constexpr int kLargestBitCount = 32;
constexpr std::size_t kMostImages = 32767;  // idCount is a signed 16-bit field

// Runs before the casts to the entry's narrow fields, so that no value is silently cut. The count
// is the one before adding: 32766 images pass and become 32767, the most idCount can hold.
void CheckNewImageFields(int nWidth, int nHeight, int bitCount, std::size_t imageCount) {
  if (nWidth < 0 || nWidth > 255 || nHeight < 0 || nHeight > 255) RaiseOverflow();
  if (bitCount < 0 || bitCount > kLargestBitCount) RaiseOverflow();
  if (imageCount >= kMostImages) RaiseOverflow();
}

// The block length of a new image with a colour table of `headerSize` - 40 bytes.
std::uint32_t NewImageBytes(int width, int height, int bitCount, std::uint64_t headerSize) {
  const auto w = static_cast<std::uint64_t>(width);
  const auto h = static_cast<std::uint64_t>(height);
  // Header and table, then colour rows, then one-bit mask rows. A 32 x 32 image of 4 bits has 40 +
  // 4 x 16 = 104 bytes of header, 32 rows of 16 bytes and 32 mask rows of 4: 104 + 512 + 128 =
  // 744. Sides of at most 255 and 32 bits a pixel keep the sum far below 4 GB.
  return static_cast<std::uint32_t>(headerSize + h * RowSize(w * bitCount) + h * RowSize(w));
}

std::uint64_t TableHeaderSize(std::uint64_t entries) { return kBitmapInfoHeaderSize + 4 * entries; }

// Beyond this exponent a double is infinite.
constexpr int kLargestFinitePowerOfTwo = 1023;

}  // namespace

void IconFile::CloneTo(IconFile& cThis) const {
  if (&cThis == this) return;
  // Copied aside first, so the target is untouched when memory runs out.
  GuardMemory("IconFile", [&] { cThis = IconFile(*this); });
}

double IconFile::ImageColourCount(int nIndex) const {
  const IconDirEntry& e = Entry(nIndex);
  // A count byte of 0 means that the depth decides: 8 bits give 256 colours, 24 bits give
  // 16777216. The result is a double because depths of 32 and more go past the range of int.
  return e.bColorCount != 0 ? e.bColorCount : std::ldexp(1.0, std::min<int>(e.wBitCount, kLargestFinitePowerOfTwo));
}

// The reference points into the entry vector, so adding or removing an image may leave it
// dangling.
const IconDirEntry& IconFile::Entry(int nIndex) const {
  CheckIndex(nIndex);
  return entries_[static_cast<std::size_t>(nIndex - 1)];
}

std::span<const std::uint8_t> IconFile::ImageData(int nIndex) const {
  CheckIndex(nIndex);
  return images_[static_cast<std::size_t>(nIndex - 1)];
}

// Bytes can be changed through this view but not their number, so the block keeps the length its
// entry states. Replacing or removing the image ends the view.
std::span<std::uint8_t> IconFile::ImageData(int nIndex) {
  CheckIndex(nIndex);
  return images_[static_cast<std::size_t>(nIndex - 1)];
}

// Unlike Entry and ImageData, a bad index gives nothing here instead of an error; SetImageBits and
// SetMaskBits rely on that to ignore such calls.
std::optional<ImageLayout> IconFile::ImageLayoutOf(int nIndex) const {
  if (nIndex < 1 || nIndex > ImageCount()) return std::nullopt;
  const auto at = static_cast<std::size_t>(nIndex - 1);
  return ReadImageLayout(images_[at], entries_[at].bHeight);
}

void IconFile::CheckIndex(int nIndex) const {
  if (nIndex < 1 || nIndex > ImageCount()) {
    throw ObjectError(kErrorSubscriptOutOfRange, "Subscript out of range", ErrorSource("IconFile"));
  }
}

// Empties all three together, but keeps the filename, the resource id and the header's type.
void IconFile::ClearImages() {
  entries_.clear();
  images_.clear();
  header_.idCount = 0;
}

void IconFile::Reset(std::filesystem::path filename) {
  filename_ = std::move(filename);
  resourceId_ = {};
  header_ = {};
  ClearImages();
}

void IconFile::Assign(const IconDir& header, std::vector<IconDirEntry> entries,
                       std::vector<std::vector<std::uint8_t>> images) {
  // Sized before anything is taken over, so running out of memory leaves the icon as it was.
  GuardMemory("IconFile", [&] {
    // Blocks are matched to the entries: missing ones are added, surplus ones dropped, and each is
    // cut or filled with zeros to its dwBytesInRes.
    images.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) images[i].resize(entries[i].dwBytesInRes);
  });
  header_ = header;
  // The number of entries overrides the count in the header passed in, so idCount agrees with the
  // vectors.
  header_.idCount = static_cast<std::int16_t>(entries.size());
  entries_ = std::move(entries);
  images_ = std::move(images);
}

void IconFile::RemoveImage(int nIndex) {
  // An icon with one image or none simply becomes empty, whatever the index.
  if (ImageCount() < 2) {
    ClearImages();
    return;
  }
  CheckIndex(nIndex);
  const auto at = static_cast<std::size_t>(nIndex - 1);
  const std::uint32_t removedSize = entries_[at].dwBytesInRes;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
  images_.erase(images_.begin() + static_cast<std::ptrdiff_t>(at));
  // After the erase, position `at` holds the entry that followed the removed one. Blocks are taken
  // to lie in entry order, so only the later ones move down by its length.
  for (std::size_t i = at; i < entries_.size(); ++i) entries_[i].dwImageOffset -= removedSize;
  --header_.idCount;
  // The directory is one entry shorter, so every block moves down 16 bytes more. With blocks of
  // 100 and 200 bytes at 38 and 138, removing the first gives 138 - 100 - 16 = 22, which is 6 +
  // 16.
  for (IconDirEntry& e : entries_) e.dwImageOffset -= static_cast<std::uint32_t>(kIconDirEntrySize);
}

// Shifts the existing offsets, so it must be called just once for each entry added, and before
// that entry is appended. Blocks of 50 bytes at 238 and 200 bytes at 38 move to 254 and 54; after
// the largest offset, the new block goes to 254 + 50 = 304.
std::uint32_t IconFile::GrowDirectory(bool afterLargestOffset) {
  if (entries_.empty()) return static_cast<std::uint32_t>(kIconDirSize + kIconDirEntrySize);
  for (IconDirEntry& e : entries_) e.dwImageOffset += static_cast<std::uint32_t>(kIconDirEntrySize);
  const IconDirEntry* previous = &entries_.back();
  if (afterLargestOffset) {
    previous = &*std::max_element(entries_.begin(), entries_.end(), [](const IconDirEntry& a, const IconDirEntry& b) {
      return a.dwImageOffset < b.dwImageOffset;
    });
  }
  return previous->dwImageOffset + previous->dwBytesInRes;
}

int IconFile::AppendNewImage(IconDirEntry entry, std::span<const std::uint8_t> colourTable, bool afterLargestOffset) {
  // The zeros matter: header fields not set below then mean an uncompressed bitmap with the
  // default colour table for its depth, and a mask of zeros makes the image opaque.
  std::vector<std::uint8_t> block(entry.dwBytesInRes, 0);
  std::uint8_t* h = block.data();
  WriteU32(h, static_cast<std::uint32_t>(kBitmapInfoHeaderSize));
  WriteU32(h + 4, entry.bWidth);
  // A bitmap inside an icon states twice its height, for the colour rows and the mask rows
  // together: 32 visible rows are written as 64.
  WriteU32(h + 8, 2u * entry.bHeight);
  WriteU16(h + 12, 1);
  WriteU16(h + 14, entry.wBitCount);
  std::copy(colourTable.begin(), colourTable.end(), block.begin() + kBitmapInfoHeaderSize);
  entries_.reserve(entries_.size() + 1);
  images_.reserve(images_.size() + 1);
  // Nothing below allocates: the directory grows only once the image fits.
  entry.dwImageOffset = GrowDirectory(afterLargestOffset);
  entries_.push_back(entry);
  images_.push_back(std::move(block));
  header_.idCount = static_cast<std::int16_t>(entries_.size());
  return header_.idCount;
}

int IconFile::AddImages(int nWidth, int nHeight, int nBitCount) {
  CheckNewImageFields(nWidth, nHeight, nBitCount, entries_.size());
  // An icon built in memory starts with type 0, which ReadIconFile refuses.
  header_.idType = 1;
  if (IconIndex(nWidth, nHeight, nBitCount) != 0) Raise(kIconAlreadyExists, "Icon already exists.");

  IconDirEntry e;
  e.bWidth = static_cast<std::uint8_t>(nWidth);
  e.bHeight = static_cast<std::uint8_t>(nHeight);
  // A 256-colour table does not fit this byte, so 8 bits leave 0 and ImageColourCount works from
  // the depth.
  e.bColorCount = nBitCount == 1 ? 2 : nBitCount == 4 ? 16 : 0;
  e.wPlanes = 1;
  e.wBitCount = static_cast<std::uint16_t>(nBitCount);
  const std::uint64_t headerSize =
      nBitCount > 8 ? kBitmapInfoHeaderSize : TableHeaderSize(std::uint64_t{1} << nBitCount);
  e.dwBytesInRes = NewImageBytes(nWidth, nHeight, nBitCount, headerSize);
  return GuardMemory("IconFile", [&] { return AppendNewImage(e, StandardColourTable(nBitCount), false); });
}

int IconFile::SetPngImage(int nWidth, int nHeight, std::vector<std::uint8_t> png) {
  if (nWidth < 1 || nWidth > 256 || nHeight < 1 || nHeight > 256) RaiseOverflow();
  if (png.size() > std::numeric_limits<std::uint32_t>::max()) RaiseOverflow();
  // 256 becomes 0 here, before the search, because IconIndex compares with the bytes as stored.
  const auto width = static_cast<std::uint8_t>(nWidth % 256), height = static_cast<std::uint8_t>(nHeight % 256);
  const int index = IconIndex(width, height, 32);
  if (index != 0) {
    // The blocks after it move by the change in its length.
    const auto at = static_cast<std::size_t>(index - 1);
    const std::uint32_t oldSize = entries_[at].dwBytesInRes;
    const auto newSize = static_cast<std::uint32_t>(png.size());
    for (std::size_t i = at + 1; i < entries_.size(); ++i) {
      // Unsigned arithmetic wraps, so the order of the two steps does no harm when the block
      // shrinks or grows.
      entries_[i].dwImageOffset = entries_[i].dwImageOffset - oldSize + newSize;
    }
    entries_[at].dwBytesInRes = newSize;
    entries_[at].bColorCount = 0;
    images_[at] = std::move(png);
    return index;
  }
  // The sides were checked above, so zeros stand in for them and only the image limit counts. A
  // replacement skips this, since it adds no entry.
  CheckNewImageFields(0, 0, 32, entries_.size());
  header_.idType = 1;
  IconDirEntry e;
  e.bWidth = width;
  e.bHeight = height;
  e.wPlanes = 1;
  e.wBitCount = 32;
  e.dwBytesInRes = static_cast<std::uint32_t>(png.size());
  return GuardMemory("IconFile", [&] {
    entries_.reserve(entries_.size() + 1);
    images_.reserve(images_.size() + 1);
    // Nothing below allocates: the directory grows only once the image fits.
    e.dwImageOffset = GrowDirectory(false);
    entries_.push_back(e);
    images_.push_back(std::move(png));
    header_.idCount = static_cast<std::int16_t>(entries_.size());
    return static_cast<int>(header_.idCount);
  });
}

void IconFile::AddImage(int nWidth, int nHeight, int nColourCount) {
  // Any count other than 2, 16 or 256 gives a 24-bit image.
  const int bitCount = nColourCount == 2 ? 1 : nColourCount == 16 ? 4 : nColourCount == 256 ? 8 : 24;
  CheckNewImageFields(nWidth, nHeight, bitCount, entries_.size());
  header_.idType = 1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const IconDirEntry& old = entries_[i];
    if (old.bWidth == nWidth && old.bHeight == nHeight && ImageColourCount(static_cast<int>(i + 1)) == nColourCount) {
      Raise(kIconAlreadyExists, "Icon already exists.");
    }
  }

  IconDirEntry e;
  e.bWidth = static_cast<std::uint8_t>(nWidth);
  e.bHeight = static_cast<std::uint8_t>(nHeight);
  e.bColorCount = bitCount <= 4 ? static_cast<std::uint8_t>(nColourCount) : 0;
  e.wPlanes = 1;
  e.wBitCount = static_cast<std::uint16_t>(bitCount);
  // A 24-bit image has no colour table, so whatever count was asked for it
  // reserves none (a table the header does not declare would only be dead bytes).
  const std::uint64_t headerSize =
      bitCount == 24 ? kBitmapInfoHeaderSize : TableHeaderSize(static_cast<std::uint64_t>(nColourCount));
  e.dwBytesInRes = NewImageBytes(nWidth, nHeight, bitCount, headerSize);
  // Only the white entry of the two-colour table is set; the others stay zero.
  GuardMemory("IconFile", [&] {
    AppendNewImage(e, bitCount == 1 ? StandardColourTable(1) : std::span<const std::uint8_t>{}, true);
  });
}

int IconFile::IconIndex(int nWidth, int nHeight, int nBitCount) const {
  // A side of 256 is stored as 0, so it has to be looked up as 0; 256 itself matches no entry.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const IconDirEntry& e = entries_[i];
    if (e.bWidth == nWidth && e.bHeight == nHeight && e.wBitCount == nBitCount) {
      return static_cast<int>(i + 1);
    }
  }
  return 0;
}

bool IconFile::LoadIcon(const std::filesystem::path& file) {
  try {
    return ReadIconFile(file);
  } catch (const std::bad_alloc&) {
    ClearImages();
    throw OutOfMemoryError("IconFile");
  }
}

bool IconFile::ReadIconFile(const std::filesystem::path& file) {
  Reset(file);
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff fileSize = in.tellg();
  in.seekg(0, std::ios::beg);
  if (fileSize < 0 || !in) return false;

  std::uint8_t head[kIconDirSize];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  const IconDir header = ReadIconDir(head);
  if (header.idReserved != 0 || header.idType != 1 || header.idCount <= 0) return false;
  header_ = header;

  auto fail = [this](const char* reason) {
    ClearImages();
    Raise(kIconLoadFailed, std::string("Failed to load icon: ") + reason);
  };
  const auto count = static_cast<std::size_t>(header.idCount);
  const auto size = static_cast<std::uint64_t>(fileSize);
  // Checked against the file size first, so that a lying count never
  // allocates more than the file can hold.
  if (kIconDirSize + count * kIconDirEntrySize > size) fail("Icon Directory Array is Corrupt.");
  std::vector<std::uint8_t> directory(count * kIconDirEntrySize);
  if (!in.read(reinterpret_cast<char*>(directory.data()), static_cast<std::streamsize>(directory.size()))) {
    fail("Icon Directory Array is Corrupt.");
  }
  std::vector<IconDirEntry> entries(count);
  std::uint64_t totalBytes = 0;
  for (std::size_t i = 0; i < count; ++i) {
    entries[i] = ReadIconDirEntry(directory.data() + i * kIconDirEntrySize);
    const IconDirEntry& e = entries[i];
    totalBytes += e.dwBytesInRes;
    // A block past the end is cut short; blocks claiming more bytes in total
    // than the file holds overlap, and copying them would let a small file
    // demand unbounded memory.
    if (std::uint64_t{e.dwImageOffset} + e.dwBytesInRes > size || totalBytes > size) {
      fail("Icon Images Array is Corrupt.");
    }
  }

  std::vector<std::vector<std::uint8_t>> images(count);
  for (std::size_t i = 0; i < count; ++i) {
    images[i].resize(entries[i].dwBytesInRes);
    in.seekg(entries[i].dwImageOffset, std::ios::beg);
    if (!in.read(reinterpret_cast<char*>(images[i].data()), static_cast<std::streamsize>(images[i].size()))) {
      fail("Icon Images Array is Corrupt.");
    }
  }
  entries_ = std::move(entries);
  images_ = std::move(images);
  return true;
}

bool IconFile::SaveIcon(const std::filesystem::path& fileName) {
  return GuardMemory("IconFile", [&] { return WriteIconFile(fileName); });
}

bool IconFile::WriteIconFile(const std::filesystem::path& fileName) {
  if (filename_.empty() && fileName.empty()) Raise(kIconNoFilename, "No filename specified.");
  if (ImageCount() <= 0) Raise(kIconCannotSave, "Icon contains no images.");
  if (!fileName.empty()) filename_ = fileName;

  // Blocks are written back to back, so the offsets are written to match
  // them: a file loaded with its blocks elsewhere still saves as a valid file,
  // and a back-to-back file saves byte for byte as it was read.
  auto offset = static_cast<std::uint32_t>(kIconDirSize + entries_.size() * kIconDirEntrySize);
  for (IconDirEntry& e : entries_) {
    e.dwImageOffset = offset;
    offset += e.dwBytesInRes;
  }

  std::vector<std::uint8_t> file(kIconDirSize + entries_.size() * kIconDirEntrySize);
  WriteIconDir(header_, file.data());
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    WriteIconDirEntry(entries_[i], file.data() + kIconDirSize + i * kIconDirEntrySize);
  }
  for (const auto& image : images_) file.insert(file.end(), image.begin(), image.end());
  // Replaced in one step: a failure half way leaves the old file as it was.
  const FileReplaceResult result = ReplaceFileContent(filename_, std::span<const std::uint8_t>(file));
  if (result.failedStep == FileReplaceStep::Create) Raise(kIconCannotSave, "Couldn't open file for writing.");
  if (!result.Ok()) Raise(kIconWriteFailed, "General failure writing icon.");
  return true;
}

void IconFile::SetImageBits(int lIndex, const void* bits) {
  const auto layout = ImageLayoutOf(lIndex);
  if (!layout || bits == nullptr) return;
  std::memcpy(ImageData(lIndex).data() + layout->colourOffset, bits, layout->colourLength);
}

void IconFile::SetMaskBits(int lIndex, const void* bits) {
  const auto layout = ImageLayoutOf(lIndex);
  if (!layout || bits == nullptr) return;
  std::memcpy(ImageData(lIndex).data() + layout->maskOffset, bits, layout->maskLength);
}

}  // namespace quenby::icons
