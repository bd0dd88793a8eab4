#include "platform/core/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace quenby {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// Unique within the machine: the process and a counter of this process.
std::filesystem::path PartialName(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path partial = target;
  // Appended piece by piece: GCC 12 at -O3 warns falsely of overlap on the chained string sums.
  partial += ".";
  partial += std::to_string(getpid());
  partial += "-";
  partial += std::to_string(counter++);
  partial += ".partial";
  return partial;
}

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A device or pipe cannot be replaced by a rename: it is written as it is.
FileReplaceResult WriteInPlace(const std::filesystem::path& target, std::string_view content) {
  const int fd = open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return {FileReplaceStep::Create, LastError()};
  const bool written = WriteAll(fd, content) && (fsync(fd) == 0 || errno == EINVAL);
  const std::error_code error = written ? std::error_code() : LastError();
  close(fd);
  if (!written) return {FileReplaceStep::Write, error};
  return {};
}

}  // namespace

FileReplaceResult ReplaceFileContent(const std::filesystem::path& target, std::string_view content) {
  struct stat existing {};
  const bool exists = stat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode) && !S_ISDIR(existing.st_mode)) return WriteInPlace(target, content);

  const std::filesystem::path partial = PartialName(target);
  // The replacement keeps the permissions of the file it replaces.
  const mode_t mode = exists && S_ISREG(existing.st_mode) ? (existing.st_mode & 07777) : 0666;
  const int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return {FileReplaceStep::Create, LastError()};
  const bool written = WriteAll(fd, content) && fsync(fd) == 0;
  const std::error_code writeError = written ? std::error_code() : LastError();
  close(fd);
  if (!written) {
    unlink(partial.c_str());
    return {FileReplaceStep::Write, writeError};
  }
  if (rename(partial.c_str(), target.c_str()) != 0) {
    const std::error_code renameError = LastError();
    unlink(partial.c_str());
    return {FileReplaceStep::Replace, renameError};
  }
  return {};
}

}  // namespace quenby
