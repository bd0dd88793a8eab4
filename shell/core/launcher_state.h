#pragma once
// What the launcher shows and which tool or corner button a click or a key
// opens. The window turns mouse and key messages into these calls and paints
// the state:
//
//   state.HoverTool(2);                       // mouse over tool button 2
//   state.PressTool(2);
//   if (auto press = state.Release()) ...;    // any button, anywhere
//   state.FocusNext(false);                   // Tab
//   if (auto press = state.ActivateFocused()) ...;   // Enter or Space
#include <array>
#include <cstdint>
#include <optional>

#include "platform/core/dpi.h"
#include "shell/core/launcher_layout.h"

namespace quenby::shell {

constexpr int kToolCount = 5;
constexpr int kCornerCount = 4;

enum class Tool { DesktopIcons = 0, FolderIcons = 1, IconCreator = 2, FolderLocker = 3, IconLibrary = 4 };
enum class Corner { Exit = 0, IconResource = 1, About = 2, WebSite = 3 };

// Which text the headline label shows: the welcome of the start, the one put
// back when the mouse returns to the background, or the headline of a tool.
enum class Headline { StartWelcome, RuntimeWelcome, Tool };

struct Press {
  enum class Target { Tool, Corner } target;
  int index;
  bool operator==(const Press&) const = default;
};

// One of the nine buttons, as the keyboard reaches them.
struct Button {
  enum class Kind { Tool, Corner } kind;
  int index;
  bool operator==(const Button&) const = default;
};

// What lies under a point of the client area.
struct Hit {
  enum class Kind { Background, Tool, Corner, Label } kind;
  int index = 0;
};

class LauncherState {
 public:
  bool ToolHighlighted(int i) const { return toolHighlighted_[i]; }
  bool CornerHighlighted(int i) const { return cornerHighlighted_[i]; }
  // At most one button is lit at a time, tool or corner.
  std::optional<Button> Highlighted() const;
  bool DescriptionVisible(int i) const { return descriptionVisible_[i]; }
  Rect96 DescriptionRect(int i) const { return descriptionRect_[i]; }
  bool InstructionsVisible() const { return instructionsVisible_; }
  Headline CurrentHeadline() const { return headline_; }
  // The tool whose headline shows (valid when CurrentHeadline() is Tool).
  int HeadlineTool() const { return lastTool_; }
  std::int16_t LastTool() const { return lastTool_; }
  std::int16_t LastCorner() const { return lastCorner_; }

  void HoverTool(int i);
  void HoverCorner(int i);
  void HoverBackground();
  void PressTool(int i);
  void PressCorner(int i);
  // The press this release completes, wherever the release happens; nothing
  // when no press is pending.
  std::optional<Press> Release();
  std::optional<Press> Pending() const { return pressed_; }

  // Keyboard focus. Tab runs through the tools and then the corner buttons,
  // left to right as they stand; the arrows move along the row of the focused
  // button and wrap round. The focused button is lit too. Without a focus the
  // first key lands on the lit button, else on the first (or, going back, the
  // last) one.
  std::optional<Button> Focused() const { return focus_; }
  // The focus is drawn once the keyboard has been used, as in dialogs.
  bool FocusVisible() const { return focus_ && focusCues_; }
  void FocusNext(bool back);
  void FocusAlongRow(bool back);
  // A mouse press focuses its button, as it does a push button.
  void Focus(Button button);
  // The press that Enter or Space makes: the focused button; nothing without a focus.
  std::optional<Press> ActivateFocused() const;

  // Buttons first, then visible labels (which take the mouse without a
  // reaction), else the background.
  Hit HitTest(int x96, int y96) const;

 private:
  static std::array<Rect96, kToolCount> HomeRects();
  void Light(Button button);
  Button StartOfNavigation(bool back, Button first, Button last) const;

  std::array<bool, kToolCount> toolHighlighted_{};
  std::array<bool, kCornerCount> cornerHighlighted_{};
  std::array<bool, kToolCount> descriptionVisible_{};
  std::array<Rect96, kToolCount> descriptionRect_ = HomeRects();
  bool instructionsVisible_ = true;
  Headline headline_ = Headline::StartWelcome;
  std::int16_t lastTool_ = 0;
  std::int16_t lastCorner_ = 0;
  std::optional<Press> pressed_;
  std::optional<Button> focus_;
  bool focusCues_ = false;
};

}  // namespace quenby::shell
