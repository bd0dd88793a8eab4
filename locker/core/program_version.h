#pragma once
// The version this program reports about itself (the list of installed
// programs shows it); the same as its version resource.
#include <string_view>

namespace quenby::locker {

std::string_view ProgramVersion();

}  // namespace quenby::locker
