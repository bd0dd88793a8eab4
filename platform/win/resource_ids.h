#pragma once
// Identifiers of Tessera's resources (shared by tessera.rc and the code).
#define IDI_TESSERA 1
#define IDC_HAND_POINTER 2
// Every picture comes at four scales: its identifier plus 0 to 3 is its
// picture at 100, 125, 150 and 200 % (assets/launcher/make-pictures writes them).
#define IDB_LAUNCHER_BACKGROUND 100
// Tool i: IDB_TOOL_HIGHLIGHT_0 + 4 * i; corner button i: IDB_CORNER_HIGHLIGHT_0 + 4 * i.
#define IDB_TOOL_HIGHLIGHT_0 110
#define IDB_CORNER_HIGHLIGHT_0 140
#define IDB_ABOUT_LOGO 160
#define IDB_ICON_RESOURCE_HEADER 170
