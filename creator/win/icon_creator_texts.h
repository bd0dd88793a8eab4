#pragma once
// The icon creator window's texts that more than one of its files use.
namespace quenby::creator {

inline constexpr wchar_t kCreatorCaption[] = L"创建32位XP图标...";
inline constexpr wchar_t kCloseCaption[] = L"关闭(&C)";
inline constexpr wchar_t kCancelCaption[] = L"Cancel";
inline constexpr wchar_t kFinishedCaption[] = L"&Finished";
inline constexpr wchar_t kWrittenOutTo[] = L"Your icon has been written out to ";
inline constexpr wchar_t kCreatingIcon[] = L"Creating Icon...";
inline constexpr wchar_t kReadOnlyAdvice[] = L"Choose another file, or clear the file's read-only mark first.";
// Both pages' Browse buttons: their own letter, as B belongs to Back.
inline constexpr wchar_t kBrowseCaption[] = L"浏览(&O)...";

}  // namespace quenby::creator
