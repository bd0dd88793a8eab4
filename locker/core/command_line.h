#pragma once
// How one start of the folder locker reads its command line: the folder it
// was given and which of its modes runs.
#include <string>
#include <string_view>

namespace quenby::locker {

// The class identifier a locked folder's name ends in; the shell then shows
// the folder as that class (the Control Panel) and uses our verbs for it.
inline constexpr std::string_view kLockClassId = "{21EC2020-3AEA-1069-A2DD-08002B30309D}";
// "." and the class identifier, appended to a folder's name by locking.
inline constexpr std::string_view kLockSuffix = ".{21EC2020-3AEA-1069-A2DD-08002B30309D}";

// The arguments part of a full process command line: the program token
// (quoted or not) and the blanks after it removed.
std::string_view ArgumentsOf(std::string_view fullCommandLine);

// The command line without its first and last character (the quotes the shell
// puts around a folder path); empty for lines shorter than three characters.
std::string folderarg(std::string_view commandLine);

// True when the path ends in the class identifier, in exactly its letter case.
bool IsLockedPath(std::string_view path);
std::string LockedPath(std::string_view folder);

enum class StartMode {
  End,             // end at once, show nothing
  ChangePassword,  // "setpass"
  Uninstall,       // "uninstall": confirm, then the uninstall window
  Unlock,          // a locked folder's path
  Lock,            // any other path; what is not a folder is refused before the password
  Help,            // no folder, installed: rewrite the shell keys, then help
  Install,         // no folder, not installed
};

// What the mode test needs to know about the machine.
struct StartFacts {
  bool anotherInstance = false;
  bool passwordFileExists = false;
};

// Runs the tests of the command-line grammar in their order; the first match
// decides. folder is folderarg(commandLine) as the caller resolved it (a short
// 8.3 name expanded to its long form), so that a locked folder named by its
// short name is still told by its suffix. Mode words count in any letter
// case; folder starts run beside other copies, every other start ends when
// another copy is running.
StartMode ChooseStartMode(std::string_view commandLine, std::string_view folder, const StartFacts& facts);

}  // namespace quenby::locker
