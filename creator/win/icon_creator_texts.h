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
inline constexpr wchar_t kKeyColourCaption[] = L"使此颜色透明(&T)";
inline constexpr wchar_t kCropSquareCaption[] = L"正方形(&Q)";
inline constexpr wchar_t kCropHintText[] =
    L"Drag over the picture to mark the part to keep, or press an arrow key. The arrow keys move the frame; "
    L"Shift with an arrow key changes its size. 导出 cuts the picture to the frame; 关闭 keeps it whole.";
inline constexpr wchar_t kCropNothingMarked[] = L"Nothing is marked yet.";
inline constexpr wchar_t kCropExportNeedsMark[] =
    L"Nothing is marked, so 导出 has nothing to cut: mark a part first, or leave with 关闭.";
// Both pages' Browse buttons: their own letter, as B belongs to Back.
inline constexpr wchar_t kBrowseCaption[] = L"浏览(&O)...";

}  // namespace quenby::creator
