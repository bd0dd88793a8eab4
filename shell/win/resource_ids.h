#pragma once
// Identifiers of Tessera's resources (shared by tessera.rc and the code).
#define IDI_TESSERA 1
#define IDC_HAND_POINTER 2
#define IDB_LAUNCHER_BACKGROUND 100
#define IDB_TOOL_HIGHLIGHT_0 110
#define IDB_CORNER_HIGHLIGHT_0 120
#define IDB_ABOUT_LOGO 130
#define IDB_ICON_RESOURCE_HEADER 131
