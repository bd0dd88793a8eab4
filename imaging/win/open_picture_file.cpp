#include "imaging/win/open_picture_file.h"

#include <new>

#include "imaging/core/working_copy.h"
#include "imaging/win/picture_loader.h"
#include "platform/win/text.h"

namespace quenby::imaging {

std::optional<std::wstring> OpenPictureFile(PictureEditor& editor, const std::filesystem::path& path) {
  std::string reason;
  try {
    // An icon is at most 256 pixels a side: a larger picture is worked on
    // reduced, by the readers that can while they decode it; a large JPEG
    // comes at the decoder's smallest scale that keeps the detail a crop needs.
    editor.SetPicture(BoundedWorkingCopy(LoadPictureFile(path, kMaxWorkingSide, kDecodeDetailSide).pixels));
    return std::nullopt;
  } catch (const PictureError& error) {
    reason = error.what();
  } catch (const std::bad_alloc&) {
    reason = "not enough memory for the picture";
  }
  return path.filename().wstring() + L": " + Widen(reason);
}

}  // namespace quenby::imaging
