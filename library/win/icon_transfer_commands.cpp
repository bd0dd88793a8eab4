// IconLibraryWindow: an icon copied to the clipboard or dragged out of the list.
#include <windows.h>

#include "library/core/icon_export.h"
#include "library/win/icon_library_window.h"
#include "library/win/icon_transfer.h"
#include "platform/win/app_title.h"
#include "platform/win/controls.h"
#include "platform/win/prompts.h"

namespace quenby::library {

icons::IconFile IconLibraryWindow::ChosenImages(int n) {
  ReadScannedIcon(n);
  // The grid shows the selected icon: the images chosen there count for it only.
  std::vector<bool> taken;
  if (n == SelectedIcon()) {
    for (int i = 1; i <= imageGrid_.ItemCount(); ++i) taken.push_back(imageGrid_.Selected(i));
  }
  return IconWithImages(IconAt(n), taken);
}

void IconLibraryWindow::CopySelectedIcon() {
  const int n = SelectedIcon();
  if (n < 1 || n > IconCount()) return;
  std::wstring problem;
  if (!CopyIconToClipboard(Handle(), ChosenImages(n), problem)) {
    ShowMessage(Handle(), L"The icon could not be copied.\r\n\r\n" + problem, kAppTitle, PromptIcon::Warning);
  }
}

void IconLibraryWindow::DragItemOut(int item) {
  const auto n = static_cast<int>(ListViewControl(iconList_).ItemData(item));
  if (n < 1 || n > IconCount()) return;
  std::wstring problem;
  if (!DragIconOut(ChosenImages(n), problem)) {
    ShowMessage(Handle(), L"The icon could not be dragged out.\r\n\r\n" + problem, kAppTitle, PromptIcon::Warning);
  }
}

}  // namespace quenby::library
