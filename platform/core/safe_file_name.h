#pragma once
// Names read from files (a module's group names, a picture's name) become
// file names only here. The result is one plain file name in the folder it is
// joined to: no separators, no "..", none of <>:"/\|?* or control
// characters, no device name (CON, NUL, COM1, LPT¹, also as "CON.txt"), no
// trailing dot or space, at most kMaxFileStem characters before the
// extension, and, within one FileNamesInUse, unlike every name given before
// (ignoring letter case), by " (2)", " (3)" and so on. UTF-8 in and out;
// bytes that are no UTF-8 count as reserved characters.
//
//   FileNamesInUse names;
//   names.Take("..\\..\\PWNED", ".ico");  // "._._PWNED.ico"
//   names.Take("CON", ".ico");            // "_CON.ico"
//   names.Take("con", ".ico");            // "_con (2).ico"
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace quenby {

// Characters (code points) kept of a name, before a " (n)" and the extension.
constexpr std::size_t kMaxFileStem = 100;

// The name made safe, without an extension; `fallback` (itself safe) when
// nothing of the name is left.
std::string SafeFileStem(std::string_view name, std::string_view fallback = "icon");

// ASCII letters in upper case: names compared as the system does for them.
std::string FoldAsciiCase(const std::string& name);

class FileNamesInUse {
 public:
  // `fold` makes two names that the file system takes for one equal (the
  // Win32 side folds by the system's rules; FoldedPath).
  explicit FileNamesInUse(std::function<std::string(const std::string&)> fold = FoldAsciiCase)
      : fold_(std::move(fold)) {}

  // SafeFileStem(name) + extension (".ico", safe itself), made unlike the
  // names taken before, and taken.
  std::string Take(std::string_view name, std::string_view extension, std::string_view fallback = "icon");

 private:
  std::function<std::string(const std::string&)> fold_;
  std::set<std::string> taken_;  // folded
};

}  // namespace quenby
