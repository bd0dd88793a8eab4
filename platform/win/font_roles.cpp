#include "platform/win/font_roles.h"

#include <map>
#include <utility>

#include "platform/win/handles.h"

namespace quenby {

HFONT FontFor(FontRole role, UINT dpi) {
  static std::map<std::pair<FontRole, UINT>, GdiFont> cache;
  GdiFont& font = cache[{role, dpi}];
  if (!font) {
    // "MS Shell Dlg 2" maps to the system's dialog font, which links a CJK
    // face for the Chinese texts.
    LOGFONTW lf{};
    const int points = role == FontRole::Larger ? 12 : 9;
    lf.lfHeight = -MulDiv(points, static_cast<int>(dpi), 72);
    lf.lfWeight = role == FontRole::Normal ? FW_NORMAL : FW_BOLD;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = CLEARTYPE_QUALITY;
    wcscpy_s(lf.lfFaceName, L"MS Shell Dlg 2");
    font.reset(CreateFontIndirectW(&lf));
  }
  return font.get();
}

}  // namespace quenby
