#pragma once
// The icon sizes the icon creator offers, in the order the images are made,
// and the reading of the custom width and height boxes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenby::creator {

struct IconSizeRow {
  int checkIndex;       // index of the size check box
  const char* caption;  // the box's caption
  int width, height;    // 0 for the custom row, whose size the user types
};

inline constexpr int kCustomSizeIndex = 4;
inline constexpr int kLargestSizeIndex = 9;  // 256 x 256
inline constexpr std::array<IconSizeRow, 10> kIconSizeTable = {{
    {0, "16 x 16", 16, 16},
    {1, "24 x 24", 24, 24},
    {2, "32 x 32", 32, 32},
    {3, "48 x 48", 48, 48},
    {5, "64 x 64", 64, 64},
    {6, "72 x 72", 72, 72},
    {7, "96 x 96", 96, 96},
    {8, "128 x 128", 128, 128},
    // Stored as a PNG image, as the icons of current Windows carry it.
    {kLargestSizeIndex, "256 x 256", 256, 256},
    {kCustomSizeIndex, "自定义(&C):", 0, 0},
}};

// What page 1 of the icon creator holds: the size check boxes by index and the
// texts of the two custom size boxes.
struct IconSizeChoice {
  std::array<bool, 10> checked{true, false, true, true, false, false, false, false, false, false};
  std::string customWidth;
  std::string customHeight;
};

struct IconSize {
  int width;
  int height;
  bool operator==(const IconSize&) const = default;
};

// An icon directory holds each side in one byte: whole numbers 1 to 255.
std::optional<int> ParseCustomSide(std::string_view text);

inline constexpr std::string_view kCustomSizeRefused =
    "The custom width and height must be whole numbers from 1 to 255.";

// The checked sizes in table order, or nothing when the custom row is checked
// and its texts are not sizes an icon can hold.
std::optional<std::vector<IconSize>> ChosenSizes(const IconSizeChoice& choice);

}  // namespace quenby::creator
