#include "locker/core/program_version.h"

#include "platform/core/version.h"

namespace quenby::locker {

std::string_view ProgramVersion() { return QUENBY_VERSION_TEXT; }

}  // namespace quenby::locker
