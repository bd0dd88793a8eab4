/*
 * Chains stream, decoder, first frame and format converter over bytes in memory, and hands back
 * the converter only when the picture's size is acceptable.
 */
#include "platform/win/wic_decode.h"

namespace quenby {

ComPtr<IWICFormatConverter> DecodeFirstFrame(IWICImagingFactory* factory, std::span<const std::uint8_t> bytes,
                                             REFWICPixelFormatGUID format, UINT largestSide, UINT& width,
                                             UINT& height) {
  // The stream takes its size as a DWORD, so a longer span would be cut.
  if (!factory || bytes.empty() || bytes.size() > UINT32_MAX) return {};
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICFormatConverter> rows;
  // The stream only reads the bytes, whatever its signature says.
  if (FAILED(factory->CreateStream(stream.put())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()))) ||
      FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.put())) ||
      FAILED(decoder->GetFrame(0, frame.put())) || FAILED(factory->CreateFormatConverter(rows.put())) ||
      FAILED(rows->Initialize(frame.get(), format, WICBitmapDitherTypeNone, nullptr, 0, WICBitmapPaletteTypeCustom))) {
    return {};
  }
  // Failures above leave the caller's width and height untouched.
  width = 0;
  height = 0;
  if (FAILED(rows->GetSize(&width, &height)) || width == 0 || height == 0 || width > largestSide ||
      height > largestSide) {
    return {};
  }
  // Pixels are produced when the caller copies them, and the stream does not copy its input, so
  // bytes must outlive the converter.
  return rows;
}

}  // namespace quenby
