/*
 * Checks how typed text becomes a side length and how checked rows become a list of icon sizes.
 * Both functions answer with an optional, which is empty when the input cannot be used.
 */
#include "creator/core/icon_sizes.h"

#include <gtest/gtest.h>

namespace quenby::creator {
namespace {

TEST(IconSizes, CustomSideAcceptsWholeNumbersFrom1To255) {
  struct Case {
    const char* text;
    std::optional<int> expected;
  };
  // Blanks around a number are dropped, but one inside it refuses the text. The long row of nines
  // does not fit an int: overflow must give no value, not a wrapped one.
  const Case cases[] = {
      {"40", 40},
      {" 30 ", 30},
      {"1", 1},
      {"255", 255},
      {"007", 7},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"40abc", std::nullopt},
      {"0", std::nullopt},
      {"-5", std::nullopt},
      {"256", std::nullopt},
      {"40.5", std::nullopt},
      {"+40", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"4 0", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCustomSide(c.text), c.expected) << '"' << c.text << '"';
}

TEST(IconSizes, ChosenSizesFollowTheTableWithCustomLast) {
  EXPECT_EQ(ChosenSizes(IconSizeChoice{}), (std::vector<IconSize>{{16, 16}, {32, 32}, {48, 48}}));

  IconSizeChoice all;
  all.checked.fill(true);
  all.customWidth = "40";
  all.customHeight = "30";
  EXPECT_EQ(
      ChosenSizes(all),
      (std::vector<IconSize>{
          {16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {72, 72}, {96, 96}, {128, 128}, {256, 256}, {40, 30}}));

  // The custom texts matter only when the custom row is checked.
  IconSizeChoice unchecked;
  unchecked.customWidth = "not a number";
  EXPECT_TRUE(ChosenSizes(unchecked).has_value());
  // One side above 255 empties the whole answer, though the nine standard sizes are still checked.
  all.customHeight = "300";
  EXPECT_FALSE(ChosenSizes(all).has_value());
}

}  // namespace
}  // namespace quenby::creator
