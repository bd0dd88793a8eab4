#pragma once
// A folder path that ends in exactly the backslash it needs.
#include <string>

namespace quenby {

// The path with one backslash appended unless it already ends in one; an
// empty path gives "\".
std::wstring AddBackslash(std::wstring path);
std::string AddBackslash(std::string path);

}  // namespace quenby
