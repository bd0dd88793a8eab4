#include "platform/core/wrap_path.h"

namespace quenby {
namespace {

template <typename Char, typename InsideCharacter>
std::basic_string<Char> Wrap(std::basic_string_view<Char> path, std::size_t lineLength, InsideCharacter inside) {
  std::basic_string<Char> wrapped;
  while (path.size() > lineLength) {
    // The last backslash within the line ends it; a name longer than the
    // line is cut where the line ends.
    std::size_t cut = path.substr(0, lineLength).rfind(Char('\\'));
    cut = (cut == std::basic_string_view<Char>::npos || cut < lineLength / 2) ? lineLength : cut + 1;
    while (cut > 1 && inside(path[cut])) --cut;
    wrapped.append(path.substr(0, cut));
    wrapped += Char('\n');
    path.remove_prefix(cut);
  }
  wrapped.append(path);
  return wrapped;
}

}  // namespace

std::string WrapPath(std::string_view path, std::size_t lineLength) {
  // Never inside a UTF-8 character.
  return Wrap(path, lineLength, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; });
}

std::wstring WrapPath(std::wstring_view path, std::size_t lineLength) {
  // Never between the two halves of a UTF-16 pair.
  return Wrap(path, lineLength, [](wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; });
}

}  // namespace quenby
