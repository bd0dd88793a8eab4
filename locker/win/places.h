#pragma once
// The machine's places the locker derives its names from.
#include <filesystem>
#include <string>

#include "locker/core/install_layout.h"

namespace quenby::locker {

std::wstring systemdir();        // with a trailing backslash
std::wstring programfilesdir();  // empty when the value is missing
std::wstring programsfolder();   // the common Start menu's Programs; empty when unknown

MachinePlaces CurrentPlaces();
InstallLayout CurrentLayout();
// The running program's own folder, base name and ".exe".
std::filesystem::path RunningProgram();

}  // namespace quenby::locker
