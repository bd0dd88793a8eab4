#include "icons/win/icon_source.h"

#include <windows.h>

#include <algorithm>
#include <new>

#include "icons/core/out_of_memory.h"
#include "icons/win/data_module.h"
#include "platform/core/error.h"
#include "platform/win/text.h"

namespace quenby::icons {
namespace {

constexpr const wchar_t kDamaged[] = L"The module is damaged or truncated: ";

[[noreturn]] void Raise(int offset, const std::string& description) {
  throw ObjectError(ObjectErrorNumber(offset), description, ErrorSource("IconFile"));
}

std::filesystem::path FolderFrom(UINT (*get)(LPWSTR, UINT)) {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = get(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return std::filesystem::path(std::wstring(folder, length));
}

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (a.empty() || b.empty()) return false;
  const std::wstring left = a.lexically_normal().wstring();
  const std::wstring right = b.lexically_normal().wstring();
  auto trimmed = [](const std::wstring& text) {
    return text.size() > 3 && text.back() == L'\\' ? std::wstring_view(text).substr(0, text.size() - 1)
                                                   : std::wstring_view(text);
  };
  const std::wstring_view l = trimmed(left), r = trimmed(right);
  return CompareStringOrdinal(l.data(), static_cast<int>(l.size()), r.data(), static_cast<int>(r.size()), TRUE) ==
         CSTR_EQUAL;
}

std::filesystem::path FullPath(const std::filesystem::path& path) {
  const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (length == 0) return path;
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
  if (written == 0 || written >= length) return path;
  full.resize(written);
  return full;
}

bool StartsLikeAModule(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 'M' && bytes[1] == 'Z';
}

}  // namespace

std::optional<std::filesystem::path> ResourceFileOf(const std::filesystem::path& module) {
  const std::filesystem::path full = FullPath(module);
  const std::filesystem::path windows = FolderFrom(GetWindowsDirectoryW);
  const std::filesystem::path folder = full.parent_path();
  if (!SameFolder(folder, FolderFrom(GetSystemDirectoryW)) &&
      !SameFolder(folder, FolderFrom(GetSystemWow64DirectoryW)) && !SameFolder(folder, windows)) {
    return std::nullopt;
  }
  std::filesystem::path mun = windows / L"SystemResources" / full.filename();
  mun += L".mun";
  const DWORD attributes = GetFileAttributesW(mun.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return std::nullopt;
  return mun;
}

void IconSource::OpenIconFile() {
  kind_ = IconSourceKind::IconFile;
  try {
    open_ = icon_.LoadIcon(location_) && icon_.ImageCount() > 0;
    if (!open_) problem_ = L"The file holds no icon.";
  } catch (const ObjectError& error) {
    if (error.Number() == kErrorOutOfMemory) throw;
    problem_ = Widen(error.Description());
  }
}

std::vector<std::filesystem::path> ModulesOfResourceFile(const std::filesystem::path& file) {
  const std::filesystem::path full = FullPath(file);
  const std::filesystem::path windows = FolderFrom(GetWindowsDirectoryW);
  std::vector<std::filesystem::path> modules;
  if (!SameFolder(full.parent_path(), windows / L"SystemResources")) return modules;
  const std::filesystem::path name = full.stem();  // "shell32.dll" of "shell32.dll.mun"
  if (!name.has_extension()) return modules;
  for (const auto& folder : {FolderFrom(GetSystemDirectoryW), FolderFrom(GetSystemWow64DirectoryW), windows}) {
    if (!folder.empty()) modules.push_back(folder / name);
  }
  return modules;
}

IconSource OpenIconSource(const std::filesystem::path& path) {
  IconSource source;
  source.location_ = path;
  source.kind_ = IconSourceKindOf(path);
  if (source.kind_ == IconSourceKind::IconFile) {
    source.OpenIconFile();
    return source;
  }
  try {
    source.file_ = MappedFile(path);
    if (!source.file_.error.Ok()) {
      source.problem_ = source.file_.error.text;
      return source;
    }
    if (source.kind_ == IconSourceKind::None) {
      if (!StartsLikeAModule(source.file_.Bytes())) {
        source.file_ = MappedFile();
        source.OpenIconFile();
        return source;
      }
      source.kind_ = IconSourceKind::Module;
    }
    source.module_ = ReadModuleIcons(source.file_.Bytes());
    if (source.module_.verdict == ModuleVerdict::Sound && source.module_.groups.empty()) {
      if (const auto mun = ResourceFileOf(path)) {
        MappedFile resources(*mun);
        ModuleIcons icons = resources.error.Ok() ? ReadModuleIcons(resources.Bytes()) : ModuleIcons{};
        if (icons.verdict != ModuleVerdict::NotAModule) {
          source.file_ = std::move(resources);
          source.module_ = std::move(icons);
        }
      }
    }
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryError("IconFile");
  }
  switch (source.module_.verdict) {
    case ModuleVerdict::NotAModule:
      source.problem_ = SystemError::Of(ERROR_BAD_EXE_FORMAT, L"The file is not a program or library.").text;
      break;
    case ModuleVerdict::Damaged:
      source.problem_ = kDamaged + Widen(source.module_.problem);
      // Damage that leaves nothing to list refuses the file.
      source.open_ = !source.module_.groups.empty();
      break;
    case ModuleVerdict::Sound: source.open_ = true; break;
  }
  return source;
}

void IconSource::RaiseNotOpen(std::string_view className) const {
  const std::int32_t number = ObjectErrorNumber(kIconModuleDamaged);
  if (IsDamaged()) throw ModuleDamagedError(number, Narrow(problem_), ErrorSource(className));
  throw ObjectError(number, Narrow(problem_), ErrorSource(className));
}

std::size_t IconSource::GroupCount() const {
  if (!open_) return 0;
  return kind_ == IconSourceKind::IconFile ? 1 : module_.groups.size();
}

ResourceKey IconSource::GroupName(std::size_t index) const {
  if (kind_ == IconSourceKind::IconFile || index >= module_.groups.size()) return std::int32_t{0};
  return module_.groups[index].name;
}

int IconSource::GroupImageCount(std::size_t index) const {
  if (!open_) return 0;
  if (kind_ == IconSourceKind::IconFile) return index == 0 ? icon_.ImageCount() : 0;
  if (index >= module_.groups.size()) return 0;
  return icons::GroupImageCount(file_.Bytes(), module_.groups[index].data);
}

std::optional<std::size_t> IconSource::FindGroup(const ResourceKey& name) const {
  const auto found = std::ranges::find(module_.groups, name, &ModuleResource::name);
  if (found == module_.groups.end()) return std::nullopt;
  return static_cast<std::size_t>(found - module_.groups.begin());
}

void IconSource::Name(IconFile& icon, std::size_t index) const {
  icon.Reset(location_);
  if (kind_ == IconSourceKind::IconFile) return;
  const ResourceKey name = GroupName(index);
  if (const auto* number = std::get_if<std::int32_t>(&name)) {
    icon.SetResourceID(*number);
  } else {
    icon.SetResourceID(std::get<std::string>(name));
  }
}

bool IconSource::Load(std::size_t index, IconFile& icon) const {
  if (!open_) {
    icon.Reset(location_);
    if (kind_ == IconSourceKind::IconFile) return false;
    if (module_.verdict == ModuleVerdict::NotAModule || !file_.error.Ok()) return false;
    RaiseNotOpen("IconFile");
  }
  if (kind_ == IconSourceKind::IconFile) {
    icon = icon_;
    return true;
  }
  if (index >= module_.groups.size()) {
    icon.Reset(location_);
    if (IsDamaged()) RaiseNotOpen("IconFile");
    Raise(kIconResourceNotFound, "Can't find resource.");
  }
  try {
    Name(icon, index);
    GroupIcon group = module_.Group(file_.Bytes(), index);
    switch (group.fault) {
      case GroupFault::None: break;
      case GroupFault::Empty: return false;
      case GroupFault::TooMany:
        icon.Reset(location_);
        throw ObjectError(kErrorOverflow, "Overflow", ErrorSource("IconFile"));
      case GroupFault::Unreadable:
        icon.Reset(location_);
        Raise(kIconResourceBitsFailed, "Failed to read bitmap bits from resource.");
    }
    icon.Assign(group.header, std::move(group.entries), std::move(group.images));
    return true;
  } catch (const std::bad_alloc&) {
    icon.Reset(location_);
    throw OutOfMemoryError("IconFile");
  }
}

std::string IconSource::LoadListed(std::size_t index, IconFile& icon) const {
  std::string problem = "it holds no images.";
  try {
    if (Load(index, icon)) return {};
  } catch (const ObjectError& error) {
    if (error.Number() == kErrorOutOfMemory) throw;
    problem = error.Description();
  }
  if (kind_ == IconSourceKind::Module && index < module_.groups.size()) {
    // The copy says precisely what is wrong with the group.
    const GroupIcon group = module_.Group(file_.Bytes(), index);
    if (!group.problem.empty()) problem = group.problem;
  }
  Name(icon, index);
  return problem;
}

}  // namespace quenby::icons
