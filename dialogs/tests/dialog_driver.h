#pragma once
// Drives a modal dialog as a user would, from a helper thread, while the test
// thread is blocked inside the call that shows it. Every wait is bounded, and
// a dialog the script leaves open is cancelled, so a test can never hang.
//
//   DialogDriver driver([](HWND dialog) {
//     SetNameBox(dialog, L"C:\\out.ico");
//     PostCommand(dialog, IDOK);
//   });
//   bool ok = dialogs.VBGetSaveFileName(...);
//   driver.Finish();
//   EXPECT_TRUE(driver.Found()); EXPECT_FALSE(driver.ForcedClose());
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace quenby::dialogs::testing {

inline constexpr std::chrono::milliseconds kDriverTimeout{15000};

class DialogDriver {
 public:
  // Waits up to `timeout` for the first visible "#32770" window of the
  // calling thread; a short timeout suits tests that expect no dialog.
  explicit DialogDriver(std::function<void(HWND dialog)> script,
                        std::chrono::milliseconds timeout = kDriverTimeout);
  ~DialogDriver();
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  // Joins the helper thread; call after the dialog call returned.
  void Finish();
  bool Found() const { return found_; }
  bool ForcedClose() const { return forcedClose_; }

 private:
  void Run(std::function<void(HWND)> script);

  DWORD uiThread_;
  std::chrono::milliseconds timeout_;
  bool found_ = false;
  bool forcedClose_ = false;
  std::thread thread_;
};

// Polls until `condition` holds or the driver's timeout passes.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = kDriverTimeout);

// The first visible dialog window of a thread, or nullptr.
HWND VisibleDialogOf(DWORD thread);
// The first descendant window of a class, or nullptr.
HWND FindDescendant(HWND parent, const wchar_t* className);
std::wstring WindowText(HWND window);
// Types a name into the file dialog's name box (old or Explorer style).
void SetNameBox(HWND dialog, const std::wstring& name);
std::wstring NameBoxText(HWND dialog);
// As a button press: queued, so a box that it opens cannot block the driver.
void PostCommand(HWND dialog, int id);

}  // namespace quenby::dialogs::testing
