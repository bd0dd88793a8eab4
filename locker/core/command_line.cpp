#include "locker/core/command_line.h"

#include <algorithm>

namespace quenby::locker {
namespace {

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view ArgumentsOf(std::string_view fullCommandLine) {
  std::size_t pos = 0;
  // The program token follows the system's rule: a quote toggles quoting and
  // the token ends at the first blank outside quotes.
  bool quoted = false;
  while (pos < fullCommandLine.size() && (quoted || !IsBlank(fullCommandLine[pos]))) {
    if (fullCommandLine[pos] == '"') quoted = !quoted;
    ++pos;
  }
  while (pos < fullCommandLine.size() && IsBlank(fullCommandLine[pos])) ++pos;
  return fullCommandLine.substr(pos);
}

std::string folderarg(std::string_view commandLine) {
  if (commandLine.size() < 3) return {};
  return std::string(commandLine.substr(1, commandLine.size() - 2));
}

bool IsLockedPath(std::string_view path) { return path.ends_with(kLockClassId); }

std::string LockedPath(std::string_view folder) {
  std::string locked(folder);
  locked += kLockSuffix;
  return locked;
}

StartMode ChooseStartMode(std::string_view commandLine, std::string_view folder, const StartFacts& facts) {
  const std::string lower = AsciiLower(commandLine);
  auto unlessAnother = [&](StartMode mode) { return facts.anotherInstance ? StartMode::End : mode; };
  if (lower == "about") return StartMode::End;
  if (lower == "setpass") return unlessAnother(StartMode::ChangePassword);
  if (lower == "uninstall") return unlessAnother(StartMode::Uninstall);
  if (!folder.empty()) {
    if (IsLockedPath(folder)) return StartMode::Unlock;
    // A path that names nothing is refused with a message by the lock step,
    // not dropped in silence.
    return StartMode::Lock;
  }
  return unlessAnother(facts.passwordFileExists ? StartMode::Help : StartMode::Install);
}

}  // namespace quenby::locker
