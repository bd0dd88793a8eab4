#pragma once
// Resource identifiers of the icon creator's pictures (creator_pictures.rc;
// drawn by assets/creator/make-pictures at twice their 96-DPI size).
#define IDB_CREATOR_BANNER 300
// Tool i: IDB_CREATOR_TOOL_0 + i.
#define IDB_CREATOR_TOOL_0 310
