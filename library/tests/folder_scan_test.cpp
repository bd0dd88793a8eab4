// Searching a folder tree for icons: nested folders, files that cannot be
// read, a damaged module, a link that leads out of the folder, and a cancel.
#include "library/win/folder_scan.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>

#include "platform/testing/test_paths.h"
#include "platform/win/handles.h"

namespace quenby::library {
namespace {

using namespace quenby::testing;

const std::filesystem::path kData = BinaryPath("icons/tests/data");

// Reports collected from the scan's thread, until the last one.
class Collector {
 public:
  // The callback holds a plain pointer to this collector, so the collector has to outlive the
  // scan; both tests declare it before the FolderScan, which is then destroyed first.
  std::function<void(ScanReport)> Callback() {
    return [this](ScanReport report) {
      const std::lock_guard lock(mutex_);
      for (ScannedIcon& icon : report.found) found_.push_back(std::move(icon));
      if (report.finished) {
        // The icons have been moved into found_ by now, so last_ serves for the counts and flags
        // alone.
        last_ = report;
        done_.notify_all();
      }
    };
  }
  ScanReport WaitForEnd() {
    std::unique_lock lock(mutex_);
    // Testing finished in the predicate lets the wait return at once for a scan that has already
    // ended; after 60 seconds last_ comes back as it stands, so a stuck scan cannot block here for
    // good.
    done_.wait_for(lock, std::chrono::seconds(60), [&] { return last_.finished; });
    return last_;
  }
  // Per file name: the image counts of its icons, in file order.
  std::map<std::wstring, std::vector<int>> ByFile() {
    const std::lock_guard lock(mutex_);
    std::map<std::wstring, std::vector<int>> files;
    for (const ScannedIcon& icon : found_) {
      auto& counts = files[icon.file->filename().wstring()];
      // The index must equal the number of icons already gathered for that file: 0, then 1, then
      // 2. Files are told apart by name without folder, so the names in a test's tree must differ.
      EXPECT_EQ(icon.indexInFile, static_cast<int>(counts.size()));
      counts.push_back(icon.imageCount);
    }
    return files;
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<ScannedIcon> found_;
  ScanReport last_;
};

void CopyPart(const std::filesystem::path& from, const std::filesystem::path& to, std::size_t bytes) {
  std::ifstream in(from, std::ios::binary);
  std::string content(bytes, '\0');
  in.read(content.data(), static_cast<std::streamsize>(bytes));
  // gcount is what was really read, so a source shorter than the requested bytes is not padded
  // with zeros.
  std::ofstream(to, std::ios::binary).write(content.data(), in.gcount());
}

TEST(FolderScanTest, FindsEveryIconBelowTheFolderAndPassesOverWhatCannotBeRead) {
  TempFolder outside;
  std::filesystem::copy_file(kData / "alpha.ico", outside / "outside.ico");
  TempFolder root;
  std::filesystem::create_directories(root / "sub" / "deeper");
  std::filesystem::copy_file(kData / "four_bit.ico", root / "a.ico");
  std::filesystem::copy_file(kData / "icons_test_module.dll", root / "sub" / "module.dll");
  std::filesystem::copy_file(kData / "ne" / "library.icl", root / "sub" / "deeper" / "library.icl");
  CopyPart(kData / "icons_test_module.dll", root / "cut.dll", 700);  // damaged: its headers run past the end
  std::ofstream(root / "notes.txt") << "no icons";
  std::ofstream(root / "locked.exe") << "held by another program";
  // A file another program holds without sharing cannot be read.
  const KernelHandle held(
      CreateFileW((root / "locked.exe").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held);
  const bool linked =
      CreateSymbolicLinkW((root / "link").c_str(), outside.Path().c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY);

  Collector collector;
  FolderScan scan;
  scan.Start(root.Path(), collector.Callback());
  const ScanReport end = collector.WaitForEnd();
  EXPECT_FALSE(end.cancelled);
  EXPECT_EQ(end.filesTotal, 5);
  EXPECT_EQ(end.filesRead, 5);
  EXPECT_EQ(end.filesSkipped, 2);  // cut.dll, locked.exe
  const std::map<std::wstring, std::vector<int>> expected{
      {L"a.ico", {2}},
      {L"module.dll", {2, 2, 2, 3}},  // MAINICON, 1, 2, 101, as the system lists them
      {L"library.icl", {2, 2, 2}},
  };
  const auto found = collector.ByFile();
  EXPECT_EQ(found.size(), expected.size());
  for (const auto& [file, counts] : expected) {
    ASSERT_TRUE(found.contains(file)) << file;
    EXPECT_EQ(found.at(file), counts) << file;
  }
  EXPECT_TRUE(linked) << "no symbolic link was made: the link case was not tried";
}

// Windows 10 and 11 keep the icons of the system's icon modules in
// SystemResources\<name>.mun; the test lays the files out so (Wine does not).
// A search that finds both lists the icons once, under the module.
TEST(FolderScanTest, AStubAndItsMunAreListedOnceUnderTheStub) {
  wchar_t windows[MAX_PATH] = {};
  wchar_t system[MAX_PATH] = {};
  const std::filesystem::path windowsFolder(std::wstring(windows, GetWindowsDirectoryW(windows, MAX_PATH)));
  const std::filesystem::path stub =
      std::filesystem::path(std::wstring(system, GetSystemDirectoryW(system, MAX_PATH))) / L"quenby_scan_stub.dll";
  const std::filesystem::path mun = windowsFolder / L"SystemResources" / L"quenby_scan_stub.dll.mun";
  std::filesystem::create_directories(mun.parent_path());
  std::filesystem::copy_file(kData / "icons_empty_module.dll", stub, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(kData / "icons_test_module.dll", mun, std::filesystem::copy_options::overwrite_existing);

  const auto contains = [](const std::vector<std::filesystem::path>& files, const std::filesystem::path& file) {
    return std::ranges::any_of(files, [&](const auto& f) { return _wcsicmp(f.c_str(), file.c_str()) == 0; });
  };
  const std::vector<std::filesystem::path> everything = FilesHoldingIcons(windowsFolder, {});
  EXPECT_TRUE(contains(everything, stub));
  EXPECT_FALSE(contains(everything, mun));
  // Searched alone, SystemResources still shows its files.
  EXPECT_TRUE(contains(FilesHoldingIcons(mun.parent_path(), {}), mun));
  std::vector<ScannedIcon> found;
  ASSERT_TRUE(ReadIconsOf(stub, found));
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(*found[0].file, stub);
  EXPECT_EQ(found[3].imageCount, 3);
  std::filesystem::remove(stub);
  std::filesystem::remove(mun);
}

TEST(FolderScanTest, ACancelStopsTheScanAndSaysSo) {
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  Collector collector;
  FolderScan scan;
  scan.Start(system, collector.Callback());
  // Cancelling straight after the start and then expecting Running() to be false at once means
  // that Cancel may not return with the scan still going.
  scan.Cancel();
  EXPECT_FALSE(scan.Running());
  const ScanReport end = collector.WaitForEnd();
  EXPECT_TRUE(end.finished);
  EXPECT_TRUE(end.cancelled);
  // The system directory holds far more than 100 modules, so a low count shows that the scan broke
  // off early.
  EXPECT_LT(end.filesRead, 100);
}

}  // namespace
}  // namespace quenby::library
