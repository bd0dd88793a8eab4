// Prints how fast every group icon of an icon library loads: by default the
// module of the system folder with the most group icons.
//   exe_icons_benchmark [module] [seconds]   (an empty module: the default)
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "icons/win/load_icon_from_exe.h"
#include "icons/win/module_resources.h"
#include "platform/core/error.h"
#include "platform/win/text.h"

namespace {

using quenby::icons::ResourceKey;

// The keys of a module's group icons. Errors from reading the module become an empty list, so one
// unreadable file does not stop the folder scan.
std::vector<ResourceKey> GroupIcons(const std::filesystem::path& module) {
  try {
    quenby::icons::ModuleResources resources;
    resources.file(module);
    resources.GetResourceTypes();
    // The types must be listed before this lookup, and the names of a type before they are
    // counted. Indexes start at 1, so 0 means that the module has no such type.
    const int groups = resources.IndexOfResourceType(14);
    if (groups == 0) return {};
    resources.GetResourceNames(groups);
    std::vector<ResourceKey> names;
    for (int i = 1; i <= resources.ResourceNameCount(groups); ++i) names.push_back(resources.ResourceName(groups, i));
    return names;
  } catch (const quenby::ObjectError&) {
    return {};
  }
}

std::filesystem::path LargestIconLibrary() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  std::filesystem::path best;
  std::size_t most = 0;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty iteration instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(std::wstring(folder, length), error)) {
    const auto extension = entry.path().extension().wstring();
    if (extension != L".dll" && extension != L".exe") continue;
    const std::size_t count = GroupIcons(entry.path()).size();
    // A strict comparison keeps the first of several modules with equal counts. If none has group
    // icons, the path stays empty.
    if (count > most) most = count, best = entry.path();
  }
  return best;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // An empty module argument, like none, picks the default.
  const std::filesystem::path module =
      argc > 1 && argv[1][0] != L'\0' ? std::filesystem::path(argv[1]) : LargestIconLibrary();
  // Text that is not a number reads as 0, which still gives one full pass below.
  const double budget = argc > 2 ? _wtof(argv[2]) : 2.0;
  const std::vector<ResourceKey> names = GroupIcons(module);
  if (names.empty()) {
    std::printf("no group icons in %s\n", quenby::Narrow(module.wstring()).c_str());
    return 1;
  }
  std::printf("%s: %zu group icons\n", quenby::Narrow(module.wstring()).c_str(), names.size());

  std::size_t icons = 0;
  double bytes = 0;
  const auto start = std::chrono::steady_clock::now();
  std::chrono::duration<double> elapsed{};
  // The time is checked only between full passes, so each icon is loaded equally often and a run
  // may exceed its budget by up to one pass.
  do {
    for (const ResourceKey& name : names) {
      quenby::icons::IconFile icon;
      // A key holds either a number or a name. The loader gets the number with an empty name, or 0
      // with the name.
      const auto* number = std::get_if<std::int32_t>(&name);
      // One failed load ends the run without figures, since a rate that left out icons would
      // mislead.
      if (!quenby::icons::LoadIconFromEXE(icon, module, number ? *number : 0, number ? "" : std::get<std::string>(name))) {
        return 1;
      }
      // Adds up image data rather than file size, so the MB/s figure covers only what was loaded.
      for (int n = 1; n <= icon.ImageCount(); ++n) bytes += icon.ImageSize(n);
      ++icons;
    }
    elapsed = std::chrono::steady_clock::now() - start;
  } while (elapsed.count() < budget);
  std::printf("%zu icons in %.2f s: %.1f icons/s, %.1f MB/s\n", icons, elapsed.count(), icons / elapsed.count(),
              bytes / elapsed.count() / 1e6);
  return 0;
}
