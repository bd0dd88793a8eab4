// Everything the locker reads from outside: the password file and the
// command line. No input may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "locker/core/command_line.h"
#include "locker/core/folder_rules.h"
#include "locker/core/password_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quenby::locker;
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const PasswordRecord record = ParsePasswordFile(input);
  if (record.form == RecordForm::Digest) {
    // What was read must be written back the same way.
    const PasswordRecord again = ParsePasswordFile(FormatDigestRecord(record.digest));
    if (again.form != RecordForm::Digest || again.digest.digest != record.digest.digest ||
        again.digest.salt != record.digest.salt || again.digest.iterations != record.digest.iterations) {
      __builtin_trap();
    }
  }

  const std::string_view arguments = ArgumentsOf(input);
  StartFacts facts;
  const std::string folder = folderarg(arguments);
  ChooseStartMode(arguments, folder, facts);
  // A path that unlocks must give back the name it was locked from.
  if (const auto unlocked = UnlockedFolderOf(folder); unlocked && LockedPath(*unlocked) != folder) __builtin_trap();
  quenby::WrapPath(folder, 7);
  return 0;
}
