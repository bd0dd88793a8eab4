#include "library/win/image_icon.h"

#include <wincodec.h>

#include <vector>

#include "icons/core/ico_format.h"
#include "icons/core/image_check.h"
#include "icons/win/icon_file_gdi.h"
#include "library/core/best_image.h"

namespace quenby::library {
namespace {

// One imaging factory per thread: making it costs more than decoding an image.
IWICImagingFactory* ImagingFactory() {
  thread_local ComPtr<IWICImagingFactory> factory;
  if (!factory) {
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.put()));
  }
  return factory.get();
}

// Straight (not premultiplied) BGRA rows, top-down, as icons keep them.
Icon IconFromPng(std::span<const std::uint8_t> block) {
  IWICImagingFactory* factory = ImagingFactory();
  if (!factory || block.size() > UINT32_MAX) return {};
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICFormatConverter> converter;
  if (FAILED(factory->CreateStream(stream.put())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(block.data()), static_cast<DWORD>(block.size()))) ||
      FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.put())) ||
      FAILED(decoder->GetFrame(0, frame.put())) || FAILED(factory->CreateFormatConverter(converter.put())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom))) {
    return {};
  }
  UINT width = 0;
  UINT height = 0;
  if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0 || width > icons::kLargestImageSide ||
      height > icons::kLargestImageSide) {
    return {};
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  info.bmiHeader.biHeight = -static_cast<LONG>(height);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  GdiBitmap colour(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!colour || FAILED(converter->CopyPixels(nullptr, width * 4, width * height * 4, static_cast<BYTE*>(bits)))) {
    return {};
  }
  GdiBitmap mask(CreateBitmap(static_cast<int>(width), static_cast<int>(height), 1, 1, nullptr));
  if (!mask) return {};
  ICONINFO parts{TRUE, 0, 0, mask.get(), colour.get()};
  return Icon(CreateIconIndirect(&parts));
}

}  // namespace

Icon MakeImageIcon(const icons::IconFile& icon, HDC dc, int image) {
  if (image < 1 || image > icon.ImageCount()) return {};
  const auto block = icon.ImageData(image);
  if (icons::CheckImage(block, icon.Entry(image)) != icons::ImageFault::None) return {};
  if (icons::IsPngBlock(block)) return IconFromPng(block);
  // The system's own conversion of an image block is several times faster
  // than building the bitmaps ourselves; ours stays for blocks it refuses.
  if (block.size() <= UINT32_MAX) {
    Icon made(CreateIconFromResourceEx(const_cast<PBYTE>(block.data()), static_cast<DWORD>(block.size()), TRUE,
                                       0x00030000, ShownWidth(icon, image), ShownHeight(icon, image), LR_DEFAULTCOLOR));
    if (made) return made;
  }
  return icons::IconHandle(icon, dc, image);
}

Icon EmptyPicture(int side) {
  // Monochrome rows are padded to 16 bits; a mask of ones shows nothing of the black colour rows.
  const std::size_t rowBytes = static_cast<std::size_t>((side + 15) / 16 * 2);
  const std::vector<BYTE> mask(rowBytes * static_cast<std::size_t>(side), 0xFF);
  const std::vector<BYTE> colour(mask.size(), 0);
  return Icon(CreateIcon(nullptr, side, side, 1, 1, mask.data(), colour.data()));
}

}  // namespace quenby::library
