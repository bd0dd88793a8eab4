// How close the icon creator's images come to an ideal reduction, beside
// ImageMagick's, over pictures made here (a logo with anti-aliased
// transparency, a photo-like picture, line art; 1024 x 1024 each). For every
// icon size it prints SSIM and PSNR against one reference for:
//   ours     the image the creator stores (MakeIconImage);
//   resize   ImageMagick's "convert in.png -resize NxN";
//   icon     the image of that size in ImageMagick's
//            "convert in.png -define icon:auto-resize=256,...,16 out.ico";
//   linear   ImageMagick's own linear-light Lanczos ("-colorspace RGB -filter
//            Lanczos -resize NxN -colorspace sRGB"): a check of the reference,
//            which it should come close to.
// The reference is computed here: a Lanczos (3 lobes) reduction in linear
// light of the premultiplied picture, rounded to 8-bit straight colour.
// Every image, the reference too, is laid over mid grey in linear light
// before it is compared: PSNR over the red, green and blue bytes, SSIM (an
// 11-pixel Gaussian window of sigma 1.5, clipped at the borders) over luma.
//
//   icon_quality_benchmark [folder for temporary files, default /tmp]
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "creator/benchmarks/sample_pictures.h"
#include "creator/core/icon_pipeline.h"
#include "imaging/core/png_writer.h"

namespace {

using quenby::imaging::AlphaPixels;
using quenby::imaging::ConstPixelView;

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr double kPi = 3.14159265358979323846;

double ToLinear(double v) {
  v /= 255;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double ToSrgb(double v) {
  v = std::clamp(v, 0.0, 1.0);
  return 255 * (v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
}

// Premultiplied linear red, green, blue and alpha, rows top-down.
struct LinearPicture {
  int width = 0, height = 0;
  std::vector<std::array<double, 4>> pixels;
};

LinearPicture ToLinearPremultiplied(const ConstPixelView& picture) {
  LinearPicture out{picture.width, picture.height, {}};
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = picture.Pixel(x, picture.height - 1 - y);
      const double a = p[3] / 255.0;
      out.pixels.push_back({ToLinear(p[2]) * a, ToLinear(p[1]) * a, ToLinear(p[0]) * a, a});
    }
  }
  return out;
}

double Lanczos3(double t) {
  if (t == 0) return 1;
  if (std::abs(t) >= 3) return 0;
  return 3 * std::sin(kPi * t) * std::sin(kPi * t / 3) / (kPi * kPi * t * t);
}

// One axis: `count` lines of `length` samples `stride` apart become lines of `target` samples.
LinearPicture ReduceAxis(const LinearPicture& in, int target, bool horizontal) {
  const int length = horizontal ? in.width : in.height;
  const double scale = double(length) / target;
  LinearPicture out{horizontal ? target : in.width, horizontal ? in.height : target, {}};
  out.pixels.assign(std::size_t(out.width) * out.height, {0, 0, 0, 0});
  for (int d = 0; d < target; ++d) {
    const double centre = (d + 0.5) * scale - 0.5;
    std::vector<std::pair<int, double>> taps;
    double total = 0;
    for (int i = int(std::floor(centre - 3 * scale)); i <= int(std::ceil(centre + 3 * scale)); ++i) {
      const double w = Lanczos3((i - centre) / scale);
      if (w == 0) continue;
      taps.emplace_back(std::clamp(i, 0, length - 1), w);
      total += w;
    }
    const int lines = horizontal ? in.height : in.width;
    for (int line = 0; line < lines; ++line) {
      std::array<double, 4> sum{0, 0, 0, 0};
      for (const auto& [i, w] : taps) {
        const auto& p =
            horizontal ? in.pixels[std::size_t(line) * in.width + i] : in.pixels[std::size_t(i) * in.width + line];
        for (int c = 0; c < 4; ++c) sum[c] += p[c] * w / total;
      }
      out.pixels[horizontal ? std::size_t(line) * out.width + d : std::size_t(d) * out.width + line] = sum;
    }
  }
  return out;
}

// 8-bit straight RGBA, rows top-down.
using Rgba8 = std::vector<std::uint8_t>;

Rgba8 Reference(const ConstPixelView& picture, int side) {
  const LinearPicture reduced = ReduceAxis(ReduceAxis(ToLinearPremultiplied(picture), side, true), side, false);
  Rgba8 out;
  for (const auto& p : reduced.pixels) {
    const double a = std::clamp(p[3], 0.0, 1.0);
    for (int c = 0; c < 3; ++c) out.push_back(std::uint8_t(std::lround(a > 0 ? ToSrgb(p[c] / a) : 0)));
    out.push_back(std::uint8_t(std::lround(a * 255)));
  }
  return out;
}

Rgba8 Rgba8Of(const ConstPixelView& picture) {
  Rgba8 out;
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = picture.Pixel(x, y);
      out.insert(out.end(), {p[2], p[1], p[0], p[3]});
    }
  }
  return out;
}

// Over mid grey in linear light, back to sRGB values.
std::vector<std::array<double, 3>> OverGrey(const Rgba8& image) {
  const double grey = ToLinear(128);
  std::vector<std::array<double, 3>> out;
  for (std::size_t i = 0; i + 3 < image.size(); i += 4) {
    const double a = image[i + 3] / 255.0;
    std::array<double, 3> p{};
    for (int c = 0; c < 3; ++c) p[c] = ToSrgb(ToLinear(image[i + c]) * a + grey * (1 - a));
    out.push_back(p);
  }
  return out;
}

double Psnr(const std::vector<std::array<double, 3>>& a, const std::vector<std::array<double, 3>>& b) {
  double squared = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (int c = 0; c < 3; ++c) squared += (a[i][c] - b[i][c]) * (a[i][c] - b[i][c]);
  }
  const double mse = squared / (a.size() * 3.0);
  return mse < 1e-10 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

double Ssim(const std::vector<std::array<double, 3>>& a, const std::vector<std::array<double, 3>>& b, int side) {
  auto luma = [](const std::array<double, 3>& p) { return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]; };
  const double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
  double total = 0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      double w = 0, ma = 0, mb = 0, aa = 0, bb = 0, ab = 0;
      for (int dy = -5; dy <= 5; ++dy) {
        for (int dx = -5; dx <= 5; ++dx) {
          const int u = x + dx, v = y + dy;
          if (u < 0 || v < 0 || u >= side || v >= side) continue;
          const double g = std::exp(-(dx * dx + dy * dy) / (2 * 1.5 * 1.5));
          const double la = luma(a[std::size_t(v) * side + u]), lb = luma(b[std::size_t(v) * side + u]);
          w += g, ma += g * la, mb += g * lb, aa += g * la * la, bb += g * lb * lb, ab += g * la * lb;
        }
      }
      ma /= w, mb /= w;
      const double va = aa / w - ma * ma, vb = bb / w - mb * mb, cov = ab / w - ma * mb;
      total += (2 * ma * mb + c1) * (2 * cov + c2) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
    }
  }
  return total / (double(side) * side);
}

// What ImageMagick prints for the command, as RGBA bytes; empty when it fails.
Rgba8 ImageMagickRgba(const std::string& arguments) {
  Rgba8 bytes;
  FILE* pipe = popen(("convert " + arguments + " -depth 8 rgba:- 2>/dev/null").c_str(), "r");
  if (!pipe) return bytes;
  std::uint8_t buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    bytes.insert(bytes.end(), buffer, buffer + n);
  return pclose(pipe) == 0 ? bytes : Rgba8{};
}

void PrintScores(const char* label, const Rgba8& image, const std::vector<std::array<double, 3>>& reference, int side) {
  if (image.size() != std::size_t(side) * side * 4) {
    std::printf("  %-7s %6s %7s", label, "n/a", "");
    return;
  }
  const auto composite = OverGrey(image);
  std::printf("  %-7s %6.4f %6.2f", label, Ssim(composite, reference, side), Psnr(composite, reference));
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : "/tmp";
  const bool haveConvert = std::system("command -v convert >/dev/null 2>&1") == 0;
  if (!haveConvert) std::printf("ImageMagick's convert was not found: only our figures are shown.\n");
  std::printf("SSIM (luma) and PSNR in dB against a linear-light Lanczos reduction, over mid grey\n");
  for (const auto& sample : quenby::creator::benchmarks::SamplePictures(1024)) {
    const std::filesystem::path input = folder / "icon_quality_benchmark.png";
    const std::filesystem::path icon = folder / "icon_quality_benchmark.ico";
    {
      const auto png = quenby::imaging::EncodePng(sample.pixels.View());
      std::ofstream(input, std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    const bool iconMade =
        haveConvert && std::system(("convert " + input.string() + " -define icon:auto-resize=256,128,64,48,32,24,16 " +
                                    icon.string() + " >/dev/null 2>&1")
                                       .c_str()) == 0;
    std::printf("\n%s, 1024 x 1024\n%5s", sample.name.c_str(), "size");
    for (int column = 0; column < (haveConvert ? 4 : 1); ++column) std::printf("  %-7s %6s %6s", "", "SSIM", "PSNR");
    std::printf("\n");
    for (std::size_t n = 0; n < std::size(kSizes); ++n) {
      const int side = kSizes[n];
      const auto reference = OverGrey(Reference(sample.pixels.View(), side));
      std::printf("%5d", side);
      PrintScores("ours", Rgba8Of(quenby::creator::MakeIconImage(sample.pixels.View(), side, side).View()), reference,
                  side);
      if (haveConvert) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        PrintScores("resize", ImageMagickRgba(input.string() + " -resize " + size), reference, side);
        // ImageMagick writes the sizes in the order given: 256 first.
        const std::string image = icon.string() + "[" + std::to_string(std::size(kSizes) - 1 - n) + "]";
        PrintScores("icon", iconMade ? ImageMagickRgba(image) : Rgba8{}, reference, side);
        PrintScores(
            "linear",
            ImageMagickRgba(input.string() + " -colorspace RGB -filter Lanczos -resize " + size + " -colorspace sRGB"),
            reference, side);
      }
      std::printf("\n");
      std::fflush(stdout);
    }
    std::filesystem::remove(input);
    std::filesystem::remove(icon);
  }
  return 0;
}
