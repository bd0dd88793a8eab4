/*
 * Splits INI text into lines that each carry their own line break, so joining them again gives
 * back the input character for character. Reads and edits first resolve a section to a span of
 * line indexes, then a key to one index inside that span. Inserting or erasing a line shifts the
 * indexes behind it, so an edit uses its span before that point or builds a new one afterwards.
 */
#include "desktop/core/ini_document.h"

#include <algorithm>

namespace quenby::desktop {
namespace {

// Letters outside A to Z stay as they are, so the comparison does not depend on the locale.
wchar_t FoldAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool EqualFolded(std::wstring_view a, std::wstring_view b) {
  // The sizes must be compared first: std::equal reads as many characters from b as a has and
  // would run past the end of a shorter b.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return FoldAscii(x) == FoldAscii(y); });
}

std::wstring_view Trimmed(std::wstring_view text) {
  const auto first = text.find_first_not_of(L" \t");
  // Without this return, substr would throw on a blank text, because first is npos.
  if (first == std::wstring_view::npos) return {};
  return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

bool IsBlank(std::wstring_view text) { return Trimmed(text).empty(); }

// The name of a "[name]" line; no value for other lines.
std::optional<std::wstring_view> SectionName(std::wstring_view line) {
  const std::wstring_view trimmed = Trimmed(line);
  if (trimmed.empty() || trimmed.front() != L'[') return std::nullopt;
  // The first closing bracket ends the name and whatever follows is ignored: "[ autorun ] x" names
  // "autorun".
  const auto close = trimmed.find(L']');
  if (close == std::wstring_view::npos) return std::nullopt;
  return Trimmed(trimmed.substr(1, close - 1));
}

// The key of a "key=value" line; no value for comments and other lines.
std::optional<std::wstring_view> KeyOf(std::wstring_view line) {
  const std::wstring_view trimmed = Trimmed(line);
  // A commented-out entry such as ";icon=a.ico" must not be found as a key, or Set would write its
  // value into the comment.
  if (trimmed.empty() || trimmed.front() == L';') return std::nullopt;
  const auto equals = line.find(L'=');
  if (equals == std::wstring_view::npos) return std::nullopt;
  return Trimmed(line.substr(0, equals));
}

}  // namespace

IniDocument IniDocument::Parse(std::wstring_view text) {
  IniDocument ini;
  std::size_t start = 0;
  // A text that ends in a line break leaves no empty line behind: for "a\r\n" start reaches 3, the
  // size, after one line.
  while (start < text.size()) {
    const auto end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring_view::npos) {
      ini.lines_.push_back({std::wstring(text.substr(start)), L""});
      break;
    }
    // CR LF counts as one break, a lone CR or LF as a break of its own. Taking CR LF as two would
    // add an empty line between every two lines.
    const std::size_t breakLength = (text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n') ? 2 : 1;
    ini.lines_.push_back({std::wstring(text.substr(start, end - start)), std::wstring(text.substr(end, breakLength))});
    start = end + breakLength;
  }
  return ini;
}

std::wstring IniDocument::Text() const {
  std::wstring text;
  for (const Line& line : lines_) text += line.text + line.lineBreak;
  return text;
}

std::optional<IniDocument::Span> IniDocument::Find(std::wstring_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i].text);
    if (!name || !EqualFolded(*name, section)) continue;
    // Any header ends the span, even one that repeats the same name, so keys under a repeated
    // section are not seen.
    std::size_t end = i + 1;
    while (end < lines_.size() && !SectionName(lines_[end].text)) ++end;
    return Span{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniDocument::FindKey(const Span& span, std::wstring_view key) const {
  // The first of several equal keys wins, for reading, replacing and removing alike.
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    const auto name = KeyOf(lines_[i].text);
    if (name && EqualFolded(*name, key)) return i;
  }
  return std::nullopt;
}

std::wstring IniDocument::UsualLineBreak() const {
  for (const Line& line : lines_) {
    if (!line.lineBreak.empty()) return line.lineBreak;
  }
  // Reached when the document is empty or is a single line without a break.
  return L"\r\n";
}

// A line added after a last line without a line break gives it one and
// becomes the last line without one; Erase undoes exactly that.
void IniDocument::Insert(std::size_t at, std::wstring text) {
  const std::wstring lineBreak = UsualLineBreak();
  Line line{std::move(text), lineBreak};
  if (at == lines_.size() && !lines_.empty() && lines_.back().lineBreak.empty()) {
    lines_.back().lineBreak = lineBreak;
    line.lineBreak.clear();
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void IniDocument::Erase(std::size_t at, std::size_t count) {
  // Has to be worked out before the erase, while back() is still the old last line. The lines must
  // not be empty here; both callers pass lines that Find or FindKey has located.
  const bool lastWithoutBreak = at + count == lines_.size() && lines_.back().lineBreak.empty();
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at),
               lines_.begin() + static_cast<std::ptrdiff_t>(at + count));
  if (lastWithoutBreak && !lines_.empty()) lines_.back().lineBreak.clear();
}

std::optional<std::wstring> IniDocument::Value(std::wstring_view section, std::wstring_view key) const {
  const auto span = Find(section);
  if (!span) return std::nullopt;
  const auto line = FindKey(*span, key);
  if (!line) return std::nullopt;
  const std::wstring& text = lines_[*line].text;
  // FindKey returns only lines with an equals sign, so find cannot fail here. Blanks after the
  // sign belong to the value: "icon = a" gives " a".
  return text.substr(text.find(L'=') + 1);
}

void IniDocument::Set(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
  auto span = Find(section);
  if (!span) {
    Insert(lines_.size(), L"[" + std::wstring(section) + L"]");
    // The new header is now the last line, so its section is empty and the key lookup below fails,
    // which leads on to the insertion.
    span = Span{lines_.size() - 1, lines_.size()};
  }
  if (const auto line = FindKey(*span, key)) {
    std::wstring& text = lines_[*line].text;
    // Keeps everything up to the first equals sign and replaces all the rest, blanks after the
    // sign included: "Icon = a" set to "b" becomes "Icon =b".
    text = text.substr(0, text.find(L'=') + 1) + std::wstring(value);
    return;
  }
  // After the section's last line that is more than blank, so that blank
  // lines before the next section stay where they are.
  std::size_t at = span->end;
  while (at > span->header + 1 && IsBlank(lines_[at - 1].text)) --at;
  // With a header at 0, a key at 1, a blank line at 2 and the next header at 3, at moves from 3 to
  // 2. It stops right after the header when the section holds only blank lines.
  Insert(at, std::wstring(key) + L"=" + std::wstring(value));
}

bool IniDocument::Remove(std::wstring_view section, std::wstring_view key) {
  const auto span = Find(section);
  if (!span) return false;
  const auto line = FindKey(*span, key);
  if (!line) return false;
  Erase(*line, 1);
  return true;
}

bool IniDocument::HasSection(std::wstring_view section) const { return Find(section).has_value(); }

bool IniDocument::SectionHasContent(std::wstring_view section) const {
  const auto span = Find(section);
  if (!span) return false;
  // A comment line counts as content, so a section with nothing but comments is not reported as
  // empty.
  return std::any_of(lines_.begin() + static_cast<std::ptrdiff_t>(span->header + 1),
                     lines_.begin() + static_cast<std::ptrdiff_t>(span->end),
                     [](const Line& line) { return !IsBlank(line.text); });
}

void IniDocument::RemoveSection(std::wstring_view section) {
  if (const auto span = Find(section)) Erase(span->header, span->end - span->header);
}

bool IniDocument::HasContent() const {
  return std::any_of(lines_.begin(), lines_.end(), [](const Line& line) { return !IsBlank(line.text); });
}

}  // namespace quenby::desktop
