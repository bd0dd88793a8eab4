#pragma once
// A path for a message box, in lines short enough that a long path neither
// widens the box past the screen nor loses a part (message boxes break lines
// only at spaces).
//
//   text += WrapPath(folder, kMessagePathLine);
#include <cstddef>
#include <string>
#include <string_view>

namespace quenby {

// Characters per line of a path in a message box.
inline constexpr std::size_t kMessagePathLine = 100;

// The path in lines of at most lineLength characters, broken after a
// backslash where one is near enough, else within the name; no character is
// lost. Short paths stay one line. The UTF-8 form never splits a character.
std::string WrapPath(std::string_view path, std::size_t lineLength);
std::wstring WrapPath(std::wstring_view path, std::size_t lineLength);

}  // namespace quenby
