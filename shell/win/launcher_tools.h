#pragma once
// The tools the launcher opens, as the program's start wires them.
#include "platform/win/tool_window.h"

namespace quenby::shell {

// Every window the launcher knows; a tool that is not built yet stays null
// and its button does nothing.
struct LauncherTools {
  ToolWindow* about = nullptr;
  ToolWindow* iconResource = nullptr;
  ToolWindow* desktopIcons = nullptr;
  ToolWindow* folderIcons = nullptr;
  ToolWindow* driveIcons = nullptr;
  ToolWindow* iconCreator = nullptr;
  ToolWindow* iconLibrary = nullptr;  // opened with its apply command greyed
};

}  // namespace quenby::shell
