/*
 * Both overloads move their string through one template, which tests for empty first because
 * back() needs a character.
 */
#include "platform/core/add_backslash.h"

namespace quenby {
namespace {
template <typename S>
S Append(S path) {
  if (path.empty() || path.back() != '\\') path.push_back('\\');
  return path;
}
}  // namespace

std::wstring AddBackslash(std::wstring path) { return Append(std::move(path)); }
std::string AddBackslash(std::string path) { return Append(std::move(path)); }

}  // namespace quenby
