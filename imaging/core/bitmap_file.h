#pragma once
// Byte layout of the alpha bitmap's header and of the bitmap files it saves.
#include <array>
#include <cstdint>

namespace quenby::imaging {

// A 40-byte BITMAPINFOHEADER for a bottom-up 32-bit picture, followed by one
// zero colour entry.
inline constexpr std::size_t kBitmapInfoSize = 44;
inline constexpr std::size_t kBitmapFileHeaderSize = 14;
// The pixels follow the file header and the 44 bytes of bitmap info.
inline constexpr std::uint32_t kSavedPixelOffset = kBitmapFileHeaderSize + kBitmapInfoSize;

std::array<std::uint8_t, kBitmapInfoSize> BitmapInfoBytes(std::int32_t width, std::int32_t height);
std::array<std::uint8_t, kBitmapFileHeaderSize> BitmapFileHeaderBytes(std::uint32_t imageSize);

}  // namespace quenby::imaging
