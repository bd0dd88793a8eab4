/*
 * Finds a file's format and hands the bytes to the matching decoder. DetectPictureFormat tries
 * fixed signatures first, then the looser header checks, then the Targa footer, and the extension
 * only when no content test matched. ReadPicture throws PictureError for formats without a decoder
 * here. The list in IsOwnPictureFormat has to agree with the cases that ReadPicture decodes.
 */
#include "imaging/core/picture_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "imaging/core/picture_decoding.h"

namespace quenby::imaging {
namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view magic, std::size_t offset = 0) {
  // The length is checked before the comparison, so a file shorter than the signature simply does
  // not match. Where char is signed, a signature byte such as 0x89 is negative and would never
  // equal the file's byte without the cast.
  return bytes.size() >= offset + magic.size() &&
         std::equal(magic.begin(), magic.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                    [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

std::string LowerExtension(std::string_view extension) {
  if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  std::string lower(extension);
  // The lambda takes unsigned char because tolower is undefined for negative values other than
  // EOF.
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool IsNetpbm(std::span<const std::uint8_t> bytes) {
  // The third byte has to be white space or the start of a comment, so "P5" followed by a letter
  // is not taken for a picture.
  return bytes.size() >= 3 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6' &&
         (std::isspace(bytes[2]) || bytes[2] == '#');
}

bool IsPcx(std::span<const std::uint8_t> bytes) {
  // A single leading 0x0A proves little, so the next three bytes must also hold values in range
  // and the full 128-byte header must be there.
  return bytes.size() >= 128 && bytes[0] == 0x0A && bytes[1] <= 5 && bytes[2] <= 1 &&
         (bytes[3] == 1 || bytes[3] == 2 || bytes[3] == 4 || bytes[3] == 8);
}

bool IsWindowsMetafile(std::span<const std::uint8_t> bytes) {
  if (StartsWith(bytes, "\xD7\xCD\xC6\x9A")) return true;  // placeable
  // Without the placeable prefix, two little-endian words decide: 1 or 2, then 9.
  return bytes.size() >= 4 && (bytes[0] == 1 || bytes[0] == 2) && bytes[1] == 0 && bytes[2] == 9 && bytes[3] == 0;
}

// A Targa 2.0 file ends with this signature; older ones have none.
bool HasTargaFooter(std::span<const std::uint8_t> bytes) {
  // The explicit length 18 keeps the closing zero byte, at which a plain literal would end.
  constexpr std::string_view kFooter{"TRUEVISION-XFILE.\0", 18};
  // The whole footer is 26 bytes, of which the signature is the last 18; the size check also keeps
  // the subtraction from wrapping.
  return bytes.size() >= 26 && StartsWith(bytes, kFooter, bytes.size() - kFooter.size());
}

}  // namespace

PictureFormat DetectPictureFormat(std::span<const std::uint8_t> bytes, std::string_view extension) {
  if (StartsWith(bytes, "BM")) return PictureFormat::Bmp;
  if (StartsWith(bytes, "\x89PNG\r\n\x1A\n")) return PictureFormat::Png;
  if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) return PictureFormat::Gif;
  if (StartsWith(bytes, "\xFF\xD8\xFF")) return PictureFormat::Jpeg;
  // Without the length 4, the second signature would shrink to "MM" and match far too much.
  if (StartsWith(bytes, std::string_view("II*\0", 4)) || StartsWith(bytes, std::string_view("MM\0*", 4))) {
    return PictureFormat::Tiff;
  }
  if (StartsWith(bytes, std::string_view("\x01\0\0\0", 4)) && StartsWith(bytes, " EMF", 40)) return PictureFormat::Emf;
  if (StartsWith(bytes, "8BPS")) return PictureFormat::Psd;
  if (StartsWith(bytes, "\x01\xDA")) return PictureFormat::Sgi;
  if (StartsWith(bytes, "Paint Shop Pro Image File")) return PictureFormat::PaintShopPro;
  if (StartsWith(bytes, "PCD_OPA") || StartsWith(bytes, "PCD_IPI", 2048)) return PictureFormat::PhotoCd;
  if (IsNetpbm(bytes)) return PictureFormat::Netpbm;
  if (IsPcx(bytes)) return PictureFormat::Pcx;
  if (IsWindowsMetafile(bytes)) return PictureFormat::Wmf;
  if (HasTargaFooter(bytes)) return PictureFormat::Targa;
  const std::string ext = LowerExtension(extension);
  if (ext == "tga" || ext == "vda" || ext == "vst" || ext == "icb") return PictureFormat::Targa;
  if (ext == "wbmp") return PictureFormat::Wbmp;
  return PictureFormat::Unknown;
}

bool IsOwnPictureFormat(PictureFormat format) {
  switch (format) {
    case PictureFormat::Bmp:
    case PictureFormat::Netpbm:
    case PictureFormat::Targa:
    case PictureFormat::Pcx:
    case PictureFormat::Wbmp:
    case PictureFormat::Sgi:
    case PictureFormat::Psd: return true;
    default: return false;
  }
}

AlphaPixels ReadPicture(std::span<const std::uint8_t> bytes, std::string_view extension, std::int32_t maxSide) {
  // Tested before detection, because an empty file named .tga would otherwise be sent to the Targa
  // reader by its extension.
  if (bytes.empty()) throw PictureError("the file is empty");
  switch (DetectPictureFormat(bytes, extension)) {
    case PictureFormat::Bmp: return decoding::ReadBmp(bytes);
    case PictureFormat::Netpbm: return decoding::ReadNetpbm(bytes, maxSide);
    case PictureFormat::Targa: return decoding::ReadTarga(bytes, maxSide);
    case PictureFormat::Pcx: return decoding::ReadPcx(bytes, maxSide);
    case PictureFormat::Wbmp: return decoding::ReadWbmp(bytes, maxSide);
    case PictureFormat::Sgi: return decoding::ReadSgi(bytes);
    case PictureFormat::Psd: return decoding::ReadPsd(bytes);
    case PictureFormat::PhotoCd: throw PictureError("Photo CD pictures cannot be read");
    case PictureFormat::PaintShopPro: throw PictureError("PaintShop Pro pictures cannot be read");
    case PictureFormat::Unknown: throw PictureError("the file is not a picture in a format this program reads");
    default: throw PictureError("this format is read by the system's imaging library");
  }
}

}  // namespace quenby::imaging
