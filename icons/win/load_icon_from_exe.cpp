#include "icons/win/load_icon_from_exe.h"

#include "icons/win/icon_source.h"
#include "platform/core/error.h"

namespace quenby::icons {

bool LoadIconFromEXE(IconFile& icon, const std::filesystem::path& file, std::int32_t number, const std::string& name) {
  const IconSource source = OpenIconSource(file);
  const ResourceKey key = number != 0 ? ResourceKey(number) : ResourceKey(name);
  icon.Reset(file);
  if (source.Kind() != IconSourceKind::Module) return false;
  if (!source.IsOpen()) return source.Load(0, icon);
  const auto group = source.FindGroup(key);
  if (!group) {
    if (number != 0) {
      icon.SetResourceID(number);
    } else {
      icon.SetResourceID(name);
    }
    if (source.IsDamaged()) source.RaiseNotOpen("IconFile");
    throw ObjectError(ObjectErrorNumber(kIconResourceNotFound), "Can't find resource.", ErrorSource("IconFile"));
  }
  return source.Load(*group, icon);
}

}  // namespace quenby::icons
