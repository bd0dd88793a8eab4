#include "platform/win/picture_resource.h"

#include <wincodec.h>

#include <cstddef>

namespace quenby {
namespace {

// Far above any picture we ship; keeps every row size and offset in range.
constexpr UINT kLargestSide = 16384;

}  // namespace

// The bitmap LoadImageW makes from a 24-bit BMP resource: bottom-up, 24 bits,
// no alpha, so that a static control shows it as it is and every blit gives
// the pixels that were drawn.
GdiBitmap LoadPictureResource(int id) {
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), RT_RCDATA);
  HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  const DWORD size = found ? SizeofResource(nullptr, found) : 0;
  if (!bytes || size == 0) return {};

  const ComApartment apartment;  // the imaging library is COM; nothing changes where the thread has it already
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICFormatConverter> rows;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.put()))) ||
      FAILED(factory->CreateStream(stream.put())) ||
      FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(bytes)), size)) ||
      FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.put())) ||
      FAILED(decoder->GetFrame(0, frame.put())) || FAILED(factory->CreateFormatConverter(rows.put())) ||
      FAILED(rows->Initialize(frame.get(), GUID_WICPixelFormat24bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                              WICBitmapPaletteTypeCustom))) {
    return {};
  }
  UINT width = 0;
  UINT height = 0;
  if (FAILED(rows->GetSize(&width, &height)) || width == 0 || height == 0 || width > kLargestSide ||
      height > kLargestSide) {
    return {};
  }

  BITMAPINFO format{};
  format.bmiHeader = {
      sizeof(BITMAPINFOHEADER), static_cast<LONG>(width), static_cast<LONG>(height), 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  GdiBitmap picture(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!picture) return {};
  // The decoder gives rows top-down; a bottom-up bitmap keeps its top row last.
  const UINT stride = (width * 3 + 3) & ~3u;
  for (UINT y = 0; y < height; ++y) {
    const WICRect row{0, static_cast<INT>(y), static_cast<INT>(width), 1};
    BYTE* target = static_cast<BYTE*>(bits) + static_cast<std::size_t>(height - 1 - y) * stride;
    if (FAILED(rows->CopyPixels(&row, stride, stride, target))) return {};
  }
  return picture;
}

}  // namespace quenby
