#pragma once
// The suite's one version, as macros (QUENBY_VERSION_TEXT, QUENBY_VERSION_W,
// QUENBY_VERSION_COMMAS, ...). The build configures them from VERSION at the
// root of the tree.
#include "quenby_version.h"
