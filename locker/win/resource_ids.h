#pragma once
// Resource identifiers of Cloister.exe.
#define IDI_PROGRAM 1
