#pragma once
// Which of the pictures drawn at build time a window of a given DPI shows:
// they come at the scale factors Windows offers, 100, 125, 150 and 200 %.
//
//   const int scale = PictureScaleFor(Dpi());   // 2 at 144 DPI
//   LoadPictureResource(IDB_ABOUT_LOGO + scale);
#include <array>

namespace quenby::shell {

inline constexpr std::array<unsigned, 4> kPictureDpis{96, 120, 144, 192};

// The index into kPictureDpis of the picture to show at dpi: the exact one,
// else the next larger (drawn smaller it stays sharp), else the largest.
int PictureScaleFor(unsigned dpi);

}  // namespace quenby::shell
