#include "imaging/win/picture_loader.h"

#include <windows.h>
#include <objbase.h>
#include <shlwapi.h>
// GDI+ needs the min and max that NOMINMAX takes away from windows.h.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/win/handles.h"
#include "platform/win/system_message.h"
#include "platform/win/text.h"

namespace quenby::imaging {
namespace {

// No picture the editor opens needs a bigger file than its largest picture.
constexpr std::uint64_t kMaxFileBytes = kMaxPictureBytes;

// Files larger than this are mapped, not copied: a picture the readers
// reduce while they decode it then never holds the whole file in memory.
constexpr std::uint64_t kLargestCopiedFile = 64u << 20;

struct UnmapView {
  void operator()(const std::uint8_t* view) const { UnmapViewOfFile(view); }
};

// The file's bytes, copied or mapped read-only; the file is held open without
// sharing writes, so nobody changes it while it is read.
class PictureFileBytes {
 public:
  explicit PictureFileBytes(const std::filesystem::path& path) {
    file_.reset(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr));
    if (!file_) throw PictureError(Narrow(SystemErrorText(GetLastError())));
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file_.get(), &size)) throw PictureError(Narrow(SystemErrorText(GetLastError())));
    const auto length = static_cast<std::uint64_t>(size.QuadPart);
    if (length > kMaxFileBytes) throw PictureError("the file is too large");
    if (length > kLargestCopiedFile) {
      Map(static_cast<std::size_t>(length));
    } else {
      Copy(static_cast<std::size_t>(length));
    }
  }
  std::span<const std::uint8_t> Bytes() const { return bytes_; }

 private:
  void Map(std::size_t length) {
    const KernelHandle mapping(CreateFileMappingW(file_.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    view_.reset(mapping ? static_cast<const std::uint8_t*>(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0))
                        : nullptr);
    if (!view_) throw PictureError(Narrow(SystemErrorText(GetLastError())));
    bytes_ = {view_.get(), length};
  }
  void Copy(std::size_t length) {
    copy_.resize(length);
    std::size_t done = 0;
    while (done < copy_.size()) {
      DWORD read = 0;
      const auto chunk = static_cast<DWORD>(std::min<std::size_t>(copy_.size() - done, 1u << 24));
      if (!ReadFile(file_.get(), copy_.data() + done, chunk, &read, nullptr)) {
        throw PictureError(Narrow(SystemErrorText(GetLastError())));
      }
      if (read == 0) break;  // the file shrank while it was read
      done += read;
    }
    copy_.resize(done);
    bytes_ = copy_;
  }

  KernelHandle file_;
  std::unique_ptr<const std::uint8_t, UnmapView> view_;
  std::vector<std::uint8_t> copy_;
  std::span<const std::uint8_t> bytes_;
};

// GdiplusStartup ... GdiplusShutdown around one decoding.
class GdiplusSession {
 public:
  GdiplusSession() {
    const Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) {
      throw PictureError("the system's imaging library is not available");
    }
  }
  ~GdiplusSession() { Gdiplus::GdiplusShutdown(token_); }
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;

 private:
  ULONG_PTR token_ = 0;
};

// GDI+ gives rows top-down with a stride; the picture keeps them bottom-up.
AlphaPixels CopyLockedRows(Gdiplus::Bitmap& bitmap, std::int32_t width, std::int32_t height) {
  Gdiplus::Rect all(0, 0, width, height);
  Gdiplus::BitmapData data{};
  if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) != Gdiplus::Ok) {
    throw PictureError("the picture data is damaged");
  }
  AlphaPixels picture(width, height);
  const PixelView view = picture.View();
  for (std::int32_t y = 0; y < height; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
    std::memcpy(view.Pixel(0, height - 1 - y), row, view.BytesPerScanLine());
  }
  bitmap.UnlockBits(&data);
  return picture;
}

AlphaPixels DecodeWithGdiplus(std::span<const std::uint8_t> bytes) {
  const GdiplusSession session;
  ComPtr<IStream> stream(SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size())));
  if (!stream) throw PictureError("not enough memory to read the picture");
  const std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromStream(stream.get()));
  if (!image || image->GetLastStatus() != Gdiplus::Ok) throw PictureError("the picture data is damaged");
  const auto width = static_cast<std::int32_t>(std::min<UINT>(image->GetWidth(), kMaxPictureSide + 1u));
  const auto height = static_cast<std::int32_t>(std::min<UINT>(image->GetHeight(), kMaxPictureSide + 1u));
  CheckPictureSize(width, height);
  if (image->GetType() == Gdiplus::ImageTypeBitmap) {
    return CopyLockedRows(*static_cast<Gdiplus::Bitmap*>(image.get()), width, height);
  }
  // A metafile is drawn onto a transparent picture of its own size.
  Gdiplus::Bitmap canvas(width, height, PixelFormat32bppARGB);
  {
    Gdiplus::Graphics graphics(&canvas);
    graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
    if (graphics.DrawImage(image.get(), 0, 0, width, height) != Gdiplus::Ok) {
      throw PictureError("the picture data is damaged");
    }
  }
  return CopyLockedRows(canvas, width, height);
}

}  // namespace

AlphaPixels LoadPictureFile(const std::filesystem::path& path, std::int32_t maxSide) {
  return LoadPictureFile(path, maxSide, 0).pixels;
}

DecodedPicture LoadPictureFile(const std::filesystem::path& path, std::int32_t maxSide, std::int32_t detailSide) {
  const PictureFileBytes file(path);
  const std::span<const std::uint8_t> bytes = file.Bytes();
  const std::string extension = Narrow(path.extension().wstring());
  const PictureFormat format = DetectPictureFormat(bytes, extension);
  if (IsOwnPictureFormat(format) || bytes.empty()) return {ReadPicture(bytes, extension, maxSide)};
  switch (format) {
    case PictureFormat::Gif:
    case PictureFormat::Png:
    case PictureFormat::Jpeg:
    case PictureFormat::Tiff:
      if (std::optional<DecodedPicture> decoded = DecodeWithWic(bytes, detailSide)) return std::move(*decoded);
      return {DecodeWithGdiplus(bytes)};  // a system without that codec
    case PictureFormat::Emf:
    case PictureFormat::Wmf: return {DecodeWithGdiplus(bytes)};
    default: return {ReadPicture(bytes, extension)};  // refuses with the reason
  }
}

}  // namespace quenby::imaging
