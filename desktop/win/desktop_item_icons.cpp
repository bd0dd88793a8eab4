#include "desktop/win/desktop_item_icons.h"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>

#include "desktop/core/folder_and_drive_rules.h"
#include "desktop/core/icon_location.h"
#include "desktop/win/desktop_item_record.h"
#include "desktop/win/registry_values.h"
#include "icons/win/icon_source_check.h"
#include "platform/win/picture_drawing.h"
#include "desktop/win/shell_change.h"
#include "platform/win/handles.h"
#include "platform/win/program_folder.h"

namespace quenby::desktop {
namespace {

constexpr wchar_t kDefaultStateIcon[] = L"windows.ico";
constexpr wchar_t kChangedStateIcon[] = L"user.ico";

std::wstring ReadSource(const TextSource& source) {
  if (source.kind == TextSource::Kind::FixedText) return source.text;
  return ReadRegistryText(source.key, source.valueName);
}

void ShowStateImage(HWND state, const std::wstring& iconFile) {
  if (!state) return;
  RECT client{};
  GetClientRect(state, &client);
  Icon icon(static_cast<HICON>(LoadImageW(nullptr, (ProgramFolder() / iconFile).c_str(), IMAGE_ICON, client.right,
                                          client.bottom, LR_LOADFROMFILE)));
  if (!icon) {
    ClearPicture(state);
    return;
  }
  DrawIntoPicture(
      state, [&](HDC dc, SIZE size) { DrawIconEx(dc, 0, 0, icon.get(), size.cx, size.cy, 0, nullptr, DI_NORMAL); });
}

// Labels are drawn at every redraw of the page: one whose text stays is not repainted.
void ShowText(HWND label, const std::wstring& text) {
  if (!label) return;
  const int length = GetWindowTextLengthW(label);
  std::wstring shown(static_cast<std::size_t>(length) + 1, L'\0');
  shown.resize(static_cast<std::size_t>(GetWindowTextW(label, shown.data(), length + 1)));
  if (shown != text) SetWindowTextW(label, text.c_str());
}

std::optional<std::int16_t> RowOf(std::int16_t position, DesktopPage page) {
  const auto row = RowAt(position, page);
  if (!row) return std::nullopt;
  return static_cast<std::int16_t>(*row);
}

}  // namespace

std::wstring CurrentIconValue(int row) {
  const std::wstring user = ReadRegistryText(UserKey(row), ValueName(row));
  if (user != kNoDescription) return user;
  return ReadRegistryText(MachineKey(row), ValueName(row));
}

bool ShowsDefaultIcon(int row, const std::wstring& windowsFolder) {
  return IsDefaultIconValue(row, CurrentIconValue(row), windowsFolder);
}

DesktopItemOutcome ApplyDesktopItemIcon(std::int16_t position, const std::wstring& location, DesktopPage page) {
  const auto row = RowOf(position, page);
  if (!row) return {};
  // A location that would not read back whole would show no icon.
  if (const auto refusal = LocationRefusal(location)) return {false, *refusal};
  if (const SystemError kept = KeepValuesBeforeChange(*row); !kept.Ok()) {
    return {false, FailedStepMessage(L"keep the icon's value before the change in", BeforeChangeKey(*row), kept.text)};
  }
  // The machine key is not created, and a refused write there is no failure:
  // the per-user override is what the user's desktop shows.
  if (RegistryKeyExists(MachineKey(*row))) WriteTextKeepingType(MachineKey(*row), ValueName(*row), location);
  SystemError written = CreateKey(UserKey(*row));
  if (written.Ok()) written = WriteTextKeepingType(UserKey(*row), ValueName(*row), location);
  NotifyDesktopItemChanged(ClassId(*row));
  if (!written.Ok()) return {false, FailedStepMessage(L"write the icon to", UserKey(*row), written.text)};
  return {};
}

const wchar_t kNothingToRestore[] = L"这个项目的图标不是由本程序更改的，没有需要恢复的默认图标。";

DesktopItemOutcome RestoreDesktopItemIcon(std::int16_t position, DesktopPage page) {
  const auto row = RowOf(position, page);
  if (!row) return {false, L""};
  if (const auto putBack = PutBackValuesBeforeChange(*row)) {
    NotifyDesktopItemChanged(ClassId(*row));
    if (!putBack->Ok()) return {false, FailedStepMessage(L"put back the icon of", UserKey(*row), putBack->text)};
    return {true, L""};
  }
  // Nothing this tool changed: a value written now could never be put back.
  return {false, kNothingToRestore, true};
}

void RefreshDesktopItems(const DesktopItemRows& rows, const std::wstring& windowsFolder) {
  for (int row = 0; row < kRowsWithState; ++row) {
    ShowStateImage(rows[row].state, ShowsDefaultIcon(row, windowsFolder) ? kDefaultStateIcon : kChangedStateIcon);
  }
}

std::wstring DesktopItemName(int row) {
  const std::wstring name = ReadSource(NameSource(row));
  const auto fallback = FallbackName(row);
  return name == kNoDescription && fallback ? *fallback : name;
}

std::optional<std::wstring> DesktopItemDescription(int row) {
  const TextSource source = DescriptionSource(row);
  if (source.kind == TextSource::Kind::Nothing) return std::nullopt;
  return ReadSource(source);
}

void DrawDesktopItemPage(DesktopPage page, const DesktopItemRows& rows) {
  for (int position = 0; position < kRowsPerPage; ++position) {
    const int row = *RowAt(position, page);
    const DesktopItemControls& controls = rows[row];
    const IconLocation icon = IconOfStoredValue(CurrentIconValue(row), Module(row));
    ClearPicture(controls.icon);
    // An index beyond 16 bits names no icon the system could give.
    if (icon.index) DrawIconFromFile(icon.file, *icon.index, controls.icon);
    ShowText(controls.title, DesktopItemName(row));
    if (const auto description = DesktopItemDescription(row)) ShowText(controls.caption, *description);
  }
}

std::int16_t DrawIconFromFile(const std::wstring& file, std::int16_t index, HWND picture) {
  // The system reads the icon unchecked: one that fails our checks is not asked for.
  if (!icons::SystemMayExtractIcon(file, index)) return index == -1 ? 0 : 1;
  const HICON answer = ExtractIconW(GetModuleHandleW(nullptr), file.c_str(), static_cast<UINT>(index));
  if (index == -1) return static_cast<std::int16_t>(reinterpret_cast<UINT_PTR>(answer));
  // 1 is the answer for a file that holds no icons at all.
  if (!answer || answer == reinterpret_cast<HICON>(1)) return 1;
  Icon icon(answer);
  // The system icon size at the box's DPI, from the file's own images where
  // it has them, so that the icon is sharp at every scale.
  const UINT dpi = GetDpiForWindow(picture);
  const int size = GetSystemMetricsForDpi(SM_CXICON, dpi ? dpi : USER_DEFAULT_SCREEN_DPI);
  HICON scaled = nullptr;
  if (SHDefExtractIconW(file.c_str(), index, 0, &scaled, nullptr, static_cast<UINT>(size)) == S_OK && scaled) {
    icon = Icon(scaled);
  }
  DrawIntoPicture(picture, [&](HDC dc, SIZE box) {
    // Centred in a box larger than the icon, at the top left otherwise.
    DrawIconEx(dc, std::max(0L, (box.cx - size) / 2), std::max(0L, (box.cy - size) / 2), icon.get(), size, size, 0,
               nullptr, DI_NORMAL);
  });
  return 0;
}

}  // namespace quenby::desktop
