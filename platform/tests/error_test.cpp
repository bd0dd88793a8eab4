/*
 * Checks that an ObjectError hands back its number, description and source, with the source built
 * from the program name set beforehand.
 */
#include "platform/core/error.h"

#include <gtest/gtest.h>

namespace quenby {
namespace {

TEST(ObjectErrorTest, NumbersAreOffsetsFromTheObjectErrorBase) {
  // 1049 is 0x419, so base 0x80040000 gives 0x80040419; the cast avoids comparing negative
  // numbers.
  EXPECT_EQ(static_cast<std::uint32_t>(ObjectErrorNumber(1049)), 0x80040419u);
  EXPECT_EQ(static_cast<std::uint32_t>(ObjectErrorNumber(1057)), 0x80040421u);
}

TEST(ObjectErrorTest, SourceIsProgramNameDotClass) {
  SetProgramName("Tessera");
  ObjectError error(ObjectErrorNumber(1051), "No filename specified.", ErrorSource("IconFile"));
  EXPECT_EQ(error.Source(), "Tessera.IconFile");
  EXPECT_EQ(error.Description(), "No filename specified.");
  EXPECT_STREQ(error.what(), "No filename specified.");
  EXPECT_EQ(error.Number(), ObjectErrorNumber(1051));
}

}  // namespace
}  // namespace quenby
