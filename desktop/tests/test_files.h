#pragma once
// Files and folders as the folder and drive icon tests look at them.
#include <windows.h>

#include <filesystem>
#include <string>

namespace quenby::desktop::testing {

std::string BytesOf(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
// A folder's attributes without the directory bit.
DWORD AttributesOf(const std::filesystem::path& path);
// Wine's profile writer drops the spaces that start a value, and Wine keeps no
// archive attribute on folders; Windows keeps both.
bool UnderWine();

}  // namespace quenby::desktop::testing
