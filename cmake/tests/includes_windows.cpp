// Compiled with the portable-core include rules: it must not build.
#include <windows.h>

int main() { return 0; }
