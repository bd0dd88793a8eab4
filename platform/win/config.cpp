#include "platform/win/config.h"

#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "platform/core/add_backslash.h"
#include "platform/win/app_title.h"
#include "platform/win/handles.h"
#include "platform/win/program_folder.h"
#include "platform/win/prompts.h"
#include "platform/win/system_message.h"
#include "platform/win/text.h"
#include "platform/win/whole_file.h"

namespace quenby {
namespace {

constexpr size_t kValueBuffer = 255;  // bytes, with the terminating zero
// What a key missing from the user's file reads as, so that the shipped file is asked next.
constexpr wchar_t kNotInFile[] = L"\x01";
// Larger than any settings file.
constexpr size_t kLargestSettingsFile = 1 << 20;
constexpr char kUtf16Mark[] = "\xFF\xFE";
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

struct SettingsState {
  FolderWritableCheck writable = nullptr;
  std::filesystem::path decidedFor;  // the program folder the decision below is for
  bool portable = true;
  bool failureTold = false;
};

SettingsState& State() {
  static SettingsState state;
  return state;
}

// Decided once for each program folder: making a file there costs a write.
bool KeptBesideProgram() {
  SettingsState& state = State();
  const std::filesystem::path folder = ProgramFolder();
  if (state.decidedFor.empty() || state.decidedFor != folder) {
    state.decidedFor = folder;
    state.portable = state.writable ? state.writable(folder) : CanCreateFilesIn(folder);
  }
  return state.portable;
}

// Cuts a value to what a 255-byte ANSI buffer holds, never in the middle of a
// character; what is kept stays as it was, even where the code page lacks it.
std::wstring CutToAnsiBuffer(const std::wstring& value) {
  size_t bytes = 0;
  for (size_t i = 0; i < value.size();) {
    const size_t units =
        (IS_HIGH_SURROGATE(value[i]) && i + 1 < value.size() && IS_LOW_SURROGATE(value[i + 1])) ? 2 : 1;
    const int width = WideCharToMultiByte(CP_ACP, 0, &value[i], static_cast<int>(units), nullptr, 0, nullptr, nullptr);
    bytes += static_cast<size_t>(width > 0 ? width : 1);
    if (bytes > kValueBuffer - 1) return value.substr(0, i);
    i += units;
  }
  return value;
}

std::optional<std::wstring> ProfileValue(const std::filesystem::path& file, const std::wstring& section,
                                         const std::wstring& key, const wchar_t* missing) {
  std::vector<wchar_t> buffer(32768, L'\0');
  const DWORD length = GetPrivateProfileStringW(section.c_str(), key.c_str(), missing, buffer.data(),
                                                static_cast<DWORD>(buffer.size()), file.c_str());
  std::wstring value(buffer.data(), length);
  if (value == kNotInFile) return std::nullopt;
  return value;
}

std::string Utf16Bytes(std::wstring_view text) {
  std::string bytes(kUtf16Mark, 2);
  for (const wchar_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>((c >> 8) & 0xFF);
  }
  return bytes;
}

// The profile functions keep a file in the form they find it in: a file that
// is not UTF-16 yet is made so (its text unchanged) before anything is written.
SystemError MakeUtf16File(const std::filesystem::path& file) {
  const int made = SHCreateDirectoryExW(nullptr, file.parent_path().c_str(), nullptr);
  if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS && made != ERROR_FILE_EXISTS) {
    return SystemError::Of(static_cast<DWORD>(made));
  }
  if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return SystemError::Last();
    return ReplaceWholeFile(file, std::string_view(kUtf16Mark, 2));
  }
  const WholeFile whole = ReadWholeFile(file, kLargestSettingsFile);
  if (!whole.error.Ok()) return whole.error;
  const std::string& bytes = whole.content;
  if (bytes.starts_with(std::string_view(kUtf16Mark, 2))) return {};
  const std::wstring text = bytes.starts_with(kUtf8Mark) ? Widen(std::string_view(bytes).substr(3)) : AnsiToWide(bytes);
  return ReplaceWholeFile(file, Utf16Bytes(text));
}

void TellFailureOnce(const std::filesystem::path& file, const SystemError& error) {
  SettingsState& state = State();
  if (state.failureTold) return;
  state.failureTold = true;
  ShowMessage(GetActiveWindow(), L"无法保存设置到文件：\r\n" + file.wstring() + L"\r\n" + error.text, kAppTitle,
              PromptIcon::Warning);
}

}  // namespace

std::filesystem::path ConfigFilePath() { return AddBackslash(ProgramFolder().wstring()) + L"config.ini"; }

std::filesystem::path UserSettingsFilePath() {
  PWSTR folder = nullptr;
  const HRESULT found = SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &folder);
  std::filesystem::path path;
  if (SUCCEEDED(found) && folder && *folder)
    path = std::filesystem::path(folder) / L"Quenby" / L"Tessera" / L"config.ini";
  CoTaskMemFree(folder);
  return path;
}

std::filesystem::path SettingsFilePath() {
  if (KeptBesideProgram()) return ConfigFilePath();
  const std::filesystem::path user = UserSettingsFilePath();
  return user.empty() ? ConfigFilePath() : user;
}

std::wstring ReadConfigValue(const std::wstring& section, const std::wstring& key) {
  // The wide profile function reads ANSI and UTF-16 files and copes with any
  // folder name; the byte limit is applied afterwards.
  const std::filesystem::path settings = SettingsFilePath();
  const std::filesystem::path shipped = ConfigFilePath();
  if (settings != shipped) {
    if (auto value = ProfileValue(settings, section, key, kNotInFile)) return CutToAnsiBuffer(*value);
  }
  return CutToAnsiBuffer(ProfileValue(shipped, section, key, kConfigMissing).value_or(kConfigMissing));
}

void WriteConfigValue(const std::wstring& value, const std::wstring& key) {
  const std::filesystem::path file = SettingsFilePath();
  SystemError result = MakeUtf16File(file);
  if (result.Ok() && !WritePrivateProfileStringW(kConfigSection, key.c_str(), value.c_str(), file.c_str())) {
    result = SystemError::Last();
  }
  if (!result.Ok()) TellFailureOnce(file, result);
}

std::optional<std::wstring> ReadWebAddress(const std::wstring& key) {
  std::wstring address = ReadConfigValue(kConfigSection, key);
  auto startsWith = [&address](const wchar_t* prefix) {
    return CompareStringOrdinal(address.c_str(), static_cast<int>(wcslen(prefix)), prefix, -1, TRUE) == CSTR_EQUAL;
  };
  if (address.size() > 8 && (startsWith(L"https://") || startsWith(L"http://"))) return address;
  return std::nullopt;
}

bool CanCreateFilesIn(const std::filesystem::path& folder) {
  // A name of this process's own; the file goes when its handle closes.
  const std::wstring name = L"~quenby-write-check-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(GetTickCount64()) + L".tmp";
  const KernelHandle probe(CreateFileW((folder / name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE,
                                       nullptr));
  return static_cast<bool>(probe);
}

FolderWritableCheck SetFolderWritableCheck(FolderWritableCheck check) {
  SettingsState& state = State();
  const FolderWritableCheck previous = state.writable;
  state = {};
  state.writable = check;
  return previous;
}

}  // namespace quenby
