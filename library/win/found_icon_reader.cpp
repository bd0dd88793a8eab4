#include "library/win/found_icon_reader.h"

#include <memory>
#include <optional>

#include "icons/win/load_icon_from_exe.h"
#include "library/core/library_texts.h"
#include "platform/win/text.h"

namespace quenby::library {
namespace {

bool IsIcoFile(const ScannedIcon& found) { return FileTypeOf(Narrow(found.file->wstring())) == "ICO"; }

// The last module read, kept open for the next icon of the same file.
struct OpenModule {
  std::shared_ptr<const std::filesystem::path> file;
  std::optional<icons::GroupIconReader> reader;
};

bool ReadWith(const ScannedIcon& found, icons::IconFile& icon, OpenModule* open) {
  try {
    if (IsIcoFile(found)) {
      if (icon.LoadIcon(*found.file)) return true;
      NameFoundIcon(icon, found);
      return false;
    }
    OpenModule local;
    OpenModule& module = open ? *open : local;
    if (module.file != found.file || !module.reader) {
      module.reader.reset();
      module.file = found.file;
      module.reader.emplace(*found.file);
    }
    module.reader->LoadListed(icon, found.group);
    return true;
  } catch (const std::exception&) {
    // Changed or gone since the search: it shows no images.
    NameFoundIcon(icon, found);
    if (open) open->reader.reset();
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
  OpenModule open;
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
