#pragma once
// An INI file (desktop.ini, AUTORUN.INF) as its lines, changed key by key so
// that every line the change does not touch, its line break, comments and
// other sections included, stays exactly as it was. Keys and section names
// compare without regard to ASCII letter case, as the profile functions do;
// the first section of a name is the one that counts.
//
//   IniDocument ini = IniDocument::Parse(text);
//   ini.Set(L"autorun", L"icon", L"Local(C).ico");
//   write(ini.Text());
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenby::desktop {

class IniDocument {
 public:
  static IniDocument Parse(std::wstring_view text);
  std::wstring Text() const;

  // The text after the key's first equals sign, exactly as stored.
  std::optional<std::wstring> Value(std::wstring_view section, std::wstring_view key) const;
  // Replaces the key's value where it stands, keeping the key as spelled in
  // the file; a missing key is added after the section's last line, a
  // missing section at the end of the file.
  void Set(std::wstring_view section, std::wstring_view key, std::wstring_view value);
  // Removes the key's line; false when there was none.
  bool Remove(std::wstring_view section, std::wstring_view key);

  bool HasSection(std::wstring_view section) const;
  // Whether the section holds any line other than blank ones.
  bool SectionHasContent(std::wstring_view section) const;
  // The section's header and every line up to the next section.
  void RemoveSection(std::wstring_view section);
  // Whether any line is more than blank.
  bool HasContent() const;

 private:
  struct Line {
    std::wstring text;
    std::wstring lineBreak;  // empty only on a last line without one
  };
  struct Span {
    std::size_t header;  // index of the header line
    std::size_t end;     // one past the section's last line
  };

  std::optional<Span> Find(std::wstring_view section) const;
  std::optional<std::size_t> FindKey(const Span& span, std::wstring_view key) const;
  void Insert(std::size_t at, std::wstring text);
  void Erase(std::size_t at, std::size_t count);
  std::wstring UsualLineBreak() const;

  std::vector<Line> lines_;
};

}  // namespace quenby::desktop
