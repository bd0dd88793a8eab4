#include "platform/core/safe_file_name.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace quenby {
namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;

// The code points of a UTF-8 text; a byte that starts no valid sequence
// (overlong, a surrogate, beyond U+10FFFF, cut short) gives kInvalid.
std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> points;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t point = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      point = (point << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    valid = valid && point >= kSmallest[length] && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF);
    points.push_back(valid ? point : kInvalid);
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  return points;
}

void AppendUtf8(std::string& out, char32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

bool IsReserved(char32_t c) {
  if (c == kInvalid || c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
  return std::u32string_view(U"<>:\"/\\|?*").find(c) != std::u32string_view::npos;
}

char32_t UpperAscii(char32_t c) { return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c; }

// Windows opens a device for these names, whatever follows a dot and
// however the letters are cased: "con", "Com1.txt", "LPT¹ .log".
bool IsDeviceName(const std::vector<char32_t>& name) {
  auto end = std::find(name.begin(), name.end(), U'.');
  while (end != name.begin() && *(end - 1) == U' ') --end;
  std::u32string base;
  for (auto it = name.begin(); it != end; ++it) base += UpperAscii(*it);
  for (const char32_t* device : {U"CON", U"PRN", U"AUX", U"NUL", U"CONIN$", U"CONOUT$"}) {
    if (base == device) return true;
  }
  if (base.size() != 4 || !(base.starts_with(U"COM") || base.starts_with(U"LPT"))) return false;
  const char32_t digit = base[3];
  return (digit >= U'0' && digit <= U'9') || digit == U'\u00B9' || digit == U'\u00B2' || digit == U'\u00B3';
}

void TrimEnd(std::vector<char32_t>& name) {
  while (!name.empty() && (name.back() == U'.' || name.back() == U' ')) name.pop_back();
}

std::string Utf8(const std::vector<char32_t>& points) {
  std::string text;
  for (const char32_t c : points) AppendUtf8(text, c);
  return text;
}

}  // namespace

std::string FoldAsciiCase(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return folded;
}

std::string SafeFileStem(std::string_view name, std::string_view fallback) {
  std::vector<char32_t> safe;
  for (const char32_t c : CodePoints(name)) {
    const char32_t kept = IsReserved(c) ? U'_' : c;
    // Runs of dots become one, so that no ".." is left anywhere.
    if (kept == U'.' && !safe.empty() && safe.back() == U'.') continue;
    safe.push_back(kept);
  }
  // Spaces in front are dropped as the shell drops them; dots and spaces at
  // the end the system would drop itself, joining names that differ there.
  safe.erase(safe.begin(), std::find_if(safe.begin(), safe.end(), [](char32_t c) { return c != U' '; }));
  TrimEnd(safe);
  if (safe.empty()) return std::string(fallback);
  if (IsDeviceName(safe)) safe.insert(safe.begin(), U'_');
  if (safe.size() > kMaxFileStem) {
    safe.resize(kMaxFileStem);
    TrimEnd(safe);
  }
  return Utf8(safe);
}

std::string FileNamesInUse::Take(std::string_view name, std::string_view extension, std::string_view fallback) {
  const std::string stem = SafeFileStem(name, fallback);
  std::string file = stem + std::string(extension);
  for (int n = 2; !taken_.insert(fold_(file)).second; ++n) {
    file = stem + " (" + std::to_string(n) + ")" + std::string(extension);
  }
  return file;
}

}  // namespace quenby
