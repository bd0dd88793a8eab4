#include "imaging/win/wic_picture.h"

#include <windows.h>
#include <wincodec.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/core/alpha_resample.h"
#include "imaging/core/picture_reader.h"
#include "imaging/win/wic_source_transform.h"
#include "platform/win/handles.h"

namespace quenby::imaging {
namespace {

struct Frame {
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICBitmapFrameDecode> frame;
  bool jpeg = false;
  UINT width = 0, height = 0;
};

std::optional<Frame> OpenFirstFrame(std::span<const std::uint8_t> bytes) {
  Frame f;
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  GUID container{};
  // The stream only reads the bytes.
  if (bytes.empty() || bytes.size() > UINT32_MAX ||
      FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(f.factory.put()))) ||
      FAILED(f.factory->CreateStream(stream.put())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()))) ||
      FAILED(
          f.factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.put())) ||
      FAILED(decoder->GetFrame(0, f.frame.put())) || FAILED(f.frame->GetSize(&f.width, &f.height))) {
    return std::nullopt;
  }
  f.jpeg = SUCCEEDED(decoder->GetContainerFormat(&container)) && container == GUID_ContainerFormatJpeg;
  return f;
}

// Rows top-down in `rows` (width x 4 bytes each) into a picture, bottom-up.
AlphaPixels FlipRows(const std::vector<std::uint8_t>& rows, std::int32_t width, std::int32_t height) {
  AlphaPixels picture(width, height);
  const PixelView view = picture.View();
  for (std::int32_t y = 0; y < height; ++y) {
    std::memcpy(view.Pixel(0, height - 1 - y), rows.data() + std::size_t(y) * view.BytesPerScanLine(),
                view.BytesPerScanLine());
  }
  return picture;
}

std::optional<AlphaPixels> CopyWhole(const Frame& f) {
  CheckPictureSize(f.width, f.height);
  ComPtr<IWICFormatConverter> converter;
  if (FAILED(f.factory->CreateFormatConverter(converter.put())) ||
      FAILED(converter->Initialize(f.frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom))) {
    return std::nullopt;
  }
  const UINT stride = f.width * 4;
  std::vector<std::uint8_t> rows(std::size_t(stride) * f.height);
  if (FAILED(converter->CopyPixels(nullptr, stride, static_cast<UINT>(rows.size()), rows.data()))) return std::nullopt;
  return FlipRows(rows, static_cast<std::int32_t>(f.width), static_cast<std::int32_t>(f.height));
}

// The decoder's own scaling, into 24-bit BGR (what JPEG decoders give) or
// 32-bit BGRA; nothing when it offers neither at that size.
std::optional<AlphaPixels> CopyScaledByDecoder(const Frame& f, UINT width, UINT height) {
  ComPtr<IWICBitmapSourceTransform> transform;
  if (FAILED(f.frame->QueryInterface(IID_PPV_ARGS(transform.put())))) return std::nullopt;
  UINT w = width, h = height;
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  if (FAILED(transform->GetClosestSize(&w, &h)) || w != width || h != height ||
      FAILED(transform->GetClosestPixelFormat(&format))) {
    return std::nullopt;
  }
  const bool bgr = format == GUID_WICPixelFormat24bppBGR;
  if (!bgr && format != GUID_WICPixelFormat32bppBGRA && format != GUID_WICPixelFormat32bppBGR) return std::nullopt;
  const UINT stride = bgr ? (w * 3 + 3) & ~3u : w * 4;
  std::vector<std::uint8_t> rows(std::size_t(stride) * h);
  if (FAILED(transform->CopyPixels(nullptr, w, h, &format, WICBitmapTransformRotate0, stride,
                                   static_cast<UINT>(rows.size()), rows.data()))) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bgra(std::size_t(w) * h * 4);
  for (UINT y = 0; y < h; ++y) {
    const std::uint8_t* in = rows.data() + std::size_t(y) * stride;
    std::uint8_t* out = bgra.data() + std::size_t(y) * w * 4;
    for (UINT x = 0; x < w; ++x, out += 4) {
      const std::uint8_t* p = in + std::size_t(x) * (bgr ? 3 : 4);
      out[0] = p[0], out[1] = p[1], out[2] = p[2];
      out[3] = format == GUID_WICPixelFormat32bppBGRA ? p[3] : 255;
    }
  }
  return FlipRows(bgra, static_cast<std::int32_t>(w), static_cast<std::int32_t>(h));
}

// 1, 2, 4 or 8: the largest that keeps the long side at detailSide or more.
UINT ScaleDivisor(UINT longSide, std::int32_t detailSide) {
  UINT divisor = 1;
  while (divisor < 8 && longSide / (divisor * 2) >= static_cast<UINT>(detailSide)) divisor *= 2;
  return divisor;
}

}  // namespace

std::optional<DecodedPicture> DecodeWithWic(std::span<const std::uint8_t> bytes, std::int32_t detailSide) {
  const ComApartment apartment;  // WIC is COM; nothing changes where the thread has it already
  const std::optional<Frame> f = OpenFirstFrame(bytes);
  if (!f) return std::nullopt;
  const UINT divisor = f->jpeg && detailSide > 0 ? ScaleDivisor(std::max(f->width, f->height), detailSide) : 1;
  if (divisor > 1) {
    // A JPEG's scaled sizes round up.
    const UINT width = (f->width + divisor - 1) / divisor, height = (f->height + divisor - 1) / divisor;
    if (std::optional<AlphaPixels> scaled = CopyScaledByDecoder(*f, width, height)) {
      return DecodedPicture{std::move(*scaled), DecodeScaling::WhileDecoding};
    }
    std::optional<AlphaPixels> whole = CopyWhole(*f);
    if (!whole) return std::nullopt;
    return DecodedPicture{AlphaResample(whole->View(), static_cast<std::int32_t>(width)), DecodeScaling::AfterDecoding};
  }
  std::optional<AlphaPixels> whole = CopyWhole(*f);
  if (!whole) return std::nullopt;
  return DecodedPicture{std::move(*whole), DecodeScaling::Whole};
}

}  // namespace quenby::imaging
