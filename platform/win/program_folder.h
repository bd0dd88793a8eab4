#pragma once
// The program-folder seam: the folder the program treats as its own
// (config.ini, working files, state icons). It is the executable's folder
// unless a test points it elsewhere with SetProgramFolder (or
// platform/testing/program_folder_override.h).
//
//   auto ini = ProgramFolder() / L"config.ini";
#include <filesystem>

namespace quenby {

std::filesystem::path ProgramFolder();
// An empty path goes back to the executable's folder; returns the previous override.
std::filesystem::path SetProgramFolder(std::filesystem::path folder);

}  // namespace quenby
