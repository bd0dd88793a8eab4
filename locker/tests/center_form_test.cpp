#include "locker/core/center_form.h"

#include <gtest/gtest.h>

namespace quenby::locker {
namespace {

TEST(CenterFormTest, CentreSitsAtFortyTwoAndAHalfPercentOfTheHeight) {
  const FormPosition p = centerform(1280, 1024, 400, 200);
  EXPECT_EQ(p.left, 440);
  EXPECT_EQ(p.top, 870 / 2 - 100);  // 1024 * 0.85 = 870.4
  // 0.85 * 10 = 8.5 rounds to 8 (half to even); odd sizes halve downwards.
  const FormPosition q = centerform(101, 10, 51, 3);
  EXPECT_EQ(q.left, 50 - 25);
  EXPECT_EQ(q.top, 4 - 1);
}

}  // namespace
}  // namespace quenby::locker
