/* Test modules are loaded as data only; they need one symbol to link. */
int quenby_test_module_marker;
