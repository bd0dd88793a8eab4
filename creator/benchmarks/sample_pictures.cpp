#include "creator/benchmarks/sample_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace quenby::creator::benchmarks {
namespace {

struct Rgba {
  double r, g, b, a;
};

// The mean of 4 x 4 samples of `at` over each pixel, colour weighted by alpha.
imaging::AlphaPixels Supersampled(std::int32_t width, std::int32_t height,
                                  const std::function<Rgba(double x, double y)>& at) {
  imaging::AlphaPixels picture(width, height);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          const Rgba s = at(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
          r += s.r * s.a, g += s.g * s.a, b += s.b * s.a, a += s.a;
        }
      }
      if (a == 0) continue;
      std::uint8_t* p = picture.View().Pixel(x, height - 1 - y);
      p[0] = static_cast<std::uint8_t>(std::lround(std::clamp(b / a, 0.0, 255.0)));
      p[1] = static_cast<std::uint8_t>(std::lround(std::clamp(g / a, 0.0, 255.0)));
      p[2] = static_cast<std::uint8_t>(std::lround(std::clamp(r / a, 0.0, 255.0)));
      p[3] = static_cast<std::uint8_t>(std::lround(a / 16 * 255));
    }
  }
  return picture;
}

// Smooth value noise in [0, 1) at a scale of `cell` pixels.
double ValueNoise(double x, double y, double cell, std::uint32_t seed) {
  auto lattice = [seed](std::int64_t i, std::int64_t j) {
    std::uint32_t h = static_cast<std::uint32_t>(i * 374761393 + j * 668265263) ^ seed;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0;
  };
  const double fx = x / cell, fy = y / cell;
  const auto i = static_cast<std::int64_t>(std::floor(fx)), j = static_cast<std::int64_t>(std::floor(fy));
  auto smooth = [](double t) { return t * t * (3 - 2 * t); };
  const double tx = smooth(fx - i), ty = smooth(fy - j);
  const double top = lattice(i, j) + (lattice(i + 1, j) - lattice(i, j)) * tx;
  const double bottom = lattice(i, j + 1) + (lattice(i + 1, j + 1) - lattice(i, j + 1)) * tx;
  return top + (bottom - top) * ty;
}

double DistanceToSegment(double x, double y, double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - x0 - t * dx, y - y0 - t * dy);
}

}  // namespace

imaging::AlphaPixels MakeLogo(std::int32_t side) {
  const double c = side / 2.0, radius = side * 0.44;
  return Supersampled(side, side, [=](double x, double y) -> Rgba {
    const double d = std::hypot(x - c, y - c);
    if (d > radius) return {0, 0, 0, 0};
    // A rounded square hole in the middle.
    const double hx = std::max(std::abs(x - c) - side * 0.08, 0.0), hy = std::max(std::abs(y - c) - side * 0.08, 0.0);
    if (std::hypot(hx, hy) < side * 0.05) return {0, 0, 0, 0};
    if (std::abs(d - radius * 0.72) < side * 0.025) return {250, 250, 245, 1};
    const double shade = 1 - 0.45 * (x + y) / (2.0 * side);
    return {30 + 200 * shade * (x / side), 90 * shade + 40, 220 * shade, 1};
  });
}

imaging::AlphaPixels MakePhoto(std::int32_t width, std::int32_t height) {
  const double s = std::min(width, height) / 1024.0;
  return Supersampled(width, height, [=](double x, double y) -> Rgba {
    const double horizon =
        height * (0.55 + 0.08 * std::sin(x / (width * 0.17))) + height * 0.06 * (ValueNoise(x, 0, 140 * s, 7) - 0.5);
    if (y < horizon) {  // sky with soft clouds
      const double cloud = std::max(0.0, ValueNoise(x, y, 90 * s, 1) * 0.7 + ValueNoise(x, y, 25 * s, 2) * 0.3 - 0.5);
      const double t = y / horizon;
      return {70 + 90 * t + 300 * cloud, 120 + 80 * t + 260 * cloud, 210 + 30 * t + 80 * cloud, 1};
    }
    // Ground: fields in texture at several scales, and bright small stones.
    const double grain =
        ValueNoise(x, y, 3 * s, 3) * 0.5 + ValueNoise(x, y, 11 * s, 4) * 0.3 + ValueNoise(x, y, 60 * s, 5) * 0.2;
    const double stone = ValueNoise(x, y, 7 * s, 6) > 0.93 ? 1 : 0;
    return {60 + 110 * grain + 150 * stone, 90 + 100 * grain + 140 * stone, 30 + 40 * grain + 130 * stone, 1};
  });
}

imaging::AlphaPixels MakeLineArt(std::int32_t side) {
  const double s = side / 1024.0;
  return Supersampled(side, side, [=](double x, double y) -> Rgba {
    double ink = 0;
    // A house: walls, roof, door, windows; a sun with rays; a scribble of grass.
    const double segments[][5] = {
        {200, 800, 800, 800, 3}, {200, 800, 200, 450, 3}, {800, 800, 800, 450, 3}, {150, 480, 500, 200, 3},
        {500, 200, 850, 480, 3}, {430, 800, 430, 620, 2}, {570, 800, 570, 620, 2}, {430, 620, 570, 620, 2},
        {260, 520, 360, 520, 1}, {260, 600, 360, 600, 1}, {260, 520, 260, 600, 1}, {360, 520, 360, 600, 1},
        {640, 520, 740, 520, 1}, {640, 600, 740, 600, 1}, {640, 520, 640, 600, 1}, {740, 520, 740, 600, 1},
    };
    for (const auto& g : segments) {
      if (DistanceToSegment(x, y, g[0] * s, g[1] * s, g[2] * s, g[3] * s) < g[4] * s / 2 + 0.5) ink = 1;
    }
    if (std::abs(std::hypot(x - 860 * s, y - 150 * s) - 60 * s) < 1.5 * s) ink = 1;
    for (int ray = 0; ray < 12; ++ray) {
      const double a = ray * 3.14159265 / 6;
      if (DistanceToSegment(x, y, (860 + 80 * std::cos(a)) * s, (150 + 80 * std::sin(a)) * s,
                            (860 + 120 * std::cos(a)) * s, (150 + 120 * std::sin(a)) * s) < 1.0 * s) {
        ink = 1;
      }
    }
    for (int blade = 0; blade < 60; ++blade) {
      const double bx = (80 + blade * 15) * s;
      if (DistanceToSegment(x, y, bx, 900 * s, bx + 6 * s, (860 - (blade * 37 % 30)) * s) < 0.8 * s) ink = 1;
    }
    return ink > 0 ? Rgba{20, 20, 30, 1} : Rgba{255, 255, 255, 1};
  });
}

std::vector<SamplePicture> SamplePictures(std::int32_t side) {
  std::vector<SamplePicture> pictures;
  pictures.push_back({"logo", MakeLogo(side)});
  pictures.push_back({"photo", MakePhoto(side, side)});
  pictures.push_back({"line art", MakeLineArt(side)});
  return pictures;
}

std::vector<std::uint8_t> EncodeTarga(const imaging::ConstPixelView& picture) {
  std::vector<std::uint8_t> file(18, 0);
  file[2] = 2;  // true colour, uncompressed
  file[12] = std::uint8_t(picture.width), file[13] = std::uint8_t(picture.width >> 8);
  file[14] = std::uint8_t(picture.height), file[15] = std::uint8_t(picture.height >> 8);
  file[16] = 32;
  file[17] = 8;  // 8 bits of alpha, rows bottom-up as in memory
  file.resize(18 + picture.ImageSize());
  std::memcpy(file.data() + 18, picture.bits, picture.ImageSize());
  return file;
}

}  // namespace quenby::creator::benchmarks
