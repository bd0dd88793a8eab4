#pragma once
// The suite's one version. The programs' version resources include this file,
// and the build reads it for the manifests and the project.
#define QUENBY_VERSION_MAJOR 5
#define QUENBY_VERSION_MINOR 0
#define QUENBY_VERSION_PATCH 0
// The same as text, for version resources (keep it equal to the numbers above).
#define QUENBY_VERSION_TEXT "5.0.0"
#define QUENBY_VERSION_COMMAS QUENBY_VERSION_MAJOR, QUENBY_VERSION_MINOR, QUENBY_VERSION_PATCH, 0
