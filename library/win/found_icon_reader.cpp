#include "library/win/found_icon_reader.h"

#include <memory>
#include <optional>

#include "icons/core/icon_source_types.h"
#include "icons/win/icon_source.h"

namespace quenby::library {
namespace {

bool IsIcoFile(const ScannedIcon& found) {
  return icons::IconSourceKindOf(*found.file) == icons::IconSourceKind::IconFile;
}

// The last file read, kept open for the next icon of the same file.
struct OpenFile {
  std::shared_ptr<const std::filesystem::path> file;
  std::optional<icons::IconSource> source;
};

bool ReadWith(const ScannedIcon& found, icons::IconFile& icon, OpenFile* open) {
  try {
    OpenFile local;
    OpenFile& opened = open ? *open : local;
    if (opened.file != found.file || !opened.source) {
      opened.source.reset();
      opened.file = found.file;
      opened.source.emplace(icons::OpenIconSource(*found.file));
    }
    // Read by its place in the file, so that two groups of one name stay
    // apart, and only while that place still holds the group found there.
    const icons::IconSource& source = *opened.source;
    const auto index = static_cast<std::size_t>(found.indexInFile);
    if (!source.IsOpen() || index >= source.GroupCount() || source.GroupName(index) != found.group) {
      NameFoundIcon(icon, found);
      return false;
    }
    source.LoadListed(index, icon);
    return true;
  } catch (const std::exception&) {
    // Changed or gone since the search: it shows no images.
    NameFoundIcon(icon, found);
    if (open) open->source.reset();
    return false;
  }
}

}  // namespace

void NameFoundIcon(icons::IconFile& icon, const ScannedIcon& found) {
  icon.Reset(*found.file);
  if (IsIcoFile(found)) return;
  if (const auto* number = std::get_if<std::int32_t>(&found.group)) {
    icon.SetResourceID(*number);
  } else {
    icon.SetResourceID(std::get<std::string>(found.group));
  }
}

bool ReadFoundIcon(const ScannedIcon& found, icons::IconFile& icon) { return ReadWith(found, icon, nullptr); }

FoundIconReader::FoundIconReader(std::function<void(int, int, icons::IconFile)> done)
    : done_(std::move(done)), worker_([this](std::stop_token stop) { Run(stop); }) {}

FoundIconReader::~FoundIconReader() {
  worker_.request_stop();
  wake_.notify_all();
}

void FoundIconReader::Request(int n, const ScannedIcon& found, int tag) {
  {
    const std::lock_guard guard(lock_);
    wanted_.push_back({n, tag, found});
  }
  wake_.notify_one();
}

void FoundIconReader::Forget() {
  const std::lock_guard guard(lock_);
  wanted_.clear();
}

bool FoundIconReader::Busy() const {
  const std::lock_guard guard(lock_);
  return reading_ || !wanted_.empty();
}

void FoundIconReader::Run(std::stop_token stop) {
  OpenFile open;
  for (;;) {
    Wanted next;
    {
      std::unique_lock guard(lock_);
      reading_ = false;
      if (!wake_.wait(guard, stop, [this] { return !wanted_.empty(); })) return;
      // What the list asked for last is what it shows now.
      next = std::move(wanted_.back());
      wanted_.pop_back();
      reading_ = true;
    }
    icons::IconFile icon;
    ReadWith(next.found, icon, &open);
    if (stop.stop_requested()) return;
    done_(next.n, next.tag, std::move(icon));
  }
}

}  // namespace quenby::library
