#pragma once
// The editor's open request: the picture of a file of any format the window's
// open filter lists, or a message for the user.
#include <filesystem>
#include <optional>
#include <string>

#include "imaging/core/picture_editor.h"

namespace quenby::imaging {

// On success the editor holds the file's picture, reduced when a side is
// longer than kMaxWorkingSide (imaging/core/working_copy.h). On failure it keeps what it
// held before and the result is "file name: reason" for a message box.
std::optional<std::wstring> OpenPictureFile(PictureEditor& editor, const std::filesystem::path& path);

}  // namespace quenby::imaging
