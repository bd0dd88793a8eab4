#pragma once
// The first frame of an encoded picture (PNG, BMP, ...) held in memory,
// decoded by the system's imaging library into the pixel format asked for.
//
//   UINT width = 0, height = 0;
//   ComPtr<IWICFormatConverter> rows = DecodeFirstFrame(factory, bytes, GUID_WICPixelFormat32bppBGRA, 1024, width, height);
//   if (rows) rows->CopyPixels(nullptr, width * 4, width * height * 4, target);
#include <windows.h>
#include <wincodec.h>

#include <cstdint>
#include <span>

#include "platform/win/handles.h"

namespace quenby {

// Empty when the bytes are no picture the library reads, or either side is 0
// or larger than largestSide.
ComPtr<IWICFormatConverter> DecodeFirstFrame(IWICImagingFactory* factory, std::span<const std::uint8_t> bytes,
                                             REFWICPixelFormatGUID format, UINT largestSide, UINT& width,
                                             UINT& height);

}  // namespace quenby
