#pragma once
// The title Tessera's message boxes carry unless a window names another.
namespace quenby {
inline constexpr wchar_t kAppTitle[] = L"Quenby Glyphwright";
}  // namespace quenby
