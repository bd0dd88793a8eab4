#include "locker/core/password_record.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace quenby::locker {
namespace {

// A damaged file cannot make a check allocate without limit.
constexpr std::size_t kMaxSaltBytes = 64;

std::string Hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
  }
  return text;
}

// Takes both letter cases, although Hex writes lower case only; -1 marks any other character.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "0aff" gives the bytes 10 and 255. After a bad character bytes still holds the pairs decoded
// before it, so its content counts only when the result is true.
bool ParseHex(std::string_view text, std::vector<std::uint8_t>& bytes) {
  if (text.empty() || text.size() % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexValue(text[i]);
    const int low = HexValue(text[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return true;
}

// The one line of a file that holds one record: without a final CR LF, LF or
// CR. Nothing when the file holds more than that line.
std::optional<std::string_view> OnlyLine(std::string_view content) {
  // CR LF has to go as a pair: taking only the LF would leave a CR, and the search below would
  // then refuse the file. "x\n\n" loses one break and is refused for the other.
  if (content.ends_with("\r\n")) {
    content.remove_suffix(2);
  } else if (content.ends_with('\n') || content.ends_with('\r')) {
    content.remove_suffix(1);
  }
  if (content.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
  return content;
}

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "$pbkdf2-sha256$<iterations>$<salt hex>$<digest hex>"
bool ParseDigestLine(std::string_view line, DigestRecord& record) {
  // The caller has already matched the marker. In a remainder such as "1000$ab$cd" the separators
  // are at 4 and 7; a third one would fall into the digest part and fail there as hex.
  line.remove_prefix(kDigestMarker.size());
  const std::size_t first = line.find('$');
  if (first == std::string_view::npos) return false;
  const std::size_t second = line.find('$', first + 1);
  if (second == std::string_view::npos) return false;
  const std::string_view count = line.substr(0, first);
  if (count.empty() || !AllDigits(count)) return false;
  const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), record.iterations);
  // A count that does not fit 32 bits comes back as an error instead of wrapping round to a small
  // number.
  if (error != std::errc() || end != count.data() + count.size()) return false;
  if (record.iterations == 0 || record.iterations > kMaxIterations) return false;
  if (!ParseHex(line.substr(first + 1, second - first - 1), record.salt)) return false;
  if (record.salt.size() > kMaxSaltBytes) return false;
  return ParseHex(line.substr(second + 1), record.digest) && record.digest.size() == kDigestBytes;
}

void AsciiLower(SecretBytes& text) {
  for (std::size_t i = 0; i < text.Size(); ++i) {
    char& c = text.Data()[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

}  // namespace

std::string FormatDigestRecord(const DigestRecord& record) {
  return std::string(kDigestMarker) + std::to_string(record.iterations) + "$" + Hex(record.salt) + "$" +
         Hex(record.digest) + "\r\n";
}

PasswordRecord ParsePasswordFile(std::string_view content) {
  PasswordRecord record;
  // A file cut short by a failed write has no line at all: that is damage,
  // not the empty password.
  if (content.empty()) return record;
  const std::optional<std::string_view> only = OnlyLine(content);
  if (!only) return record;
  std::string_view line = *only;
  if (line.starts_with(kDigestMarker)) {
    // A damaged digest line stays Unreadable and is not tried as a decimal one. Its digest fields
    // may be partly filled, so they count only with form Digest.
    if (ParseDigestLine(line, record.digest)) record.form = RecordForm::Digest;
    return record;
  }
  // The length test keeps a lone quote from serving as both the opening and the closing one.
  if (line.size() >= 2 && line.front() == '"' && line.back() == '"') {
    line = line.substr(1, line.size() - 2);
  }
  if (!AllDigits(line)) return record;
  record.form = RecordForm::Decimal;
  record.legacyPassword = DecodeDecimalDigits(line);
  AsciiLower(record.legacyPassword);
  return record;
}

// "7569" gives "KE", and "756" gives "K" followed by character 6. Two digits reach 99 at most, so
// the upper-case fold only ever meets 97 to 99, which become "A" to "C".
SecretBytes DecodeDecimalDigits(std::string_view digits) {
  if (std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; })) return {};
  SecretBytes text;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const std::string_view group = digits.substr(i, 2);
    int code = 0;
    for (char c : group) code = code * 10 + (c - '0');
    char character = static_cast<char>(code);
    if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
    text.Append(character);
  }
  return text;
}

bool ConstantTimeEqual(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  if (a.size() != b.size()) return false;
  std::uint8_t difference = 0;
  // Differing bits are collected over the full length; only unequal lengths return early.
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<std::uint8_t>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace quenby::locker
