# Windows test programs run under Wine. One throwaway prefix lives in the build
# tree; the "wine" fixture starts Xvfb and a persistent wineserver once for the
# whole ctest run, so each test program starts in a fraction of a second.
set(QUENBY_WINE_STATE ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tools/wine-run ${QUENBY_WINE_STATE})

add_test(NAME wine_up COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-env up ${QUENBY_WINE_STATE})
add_test(NAME wine_down COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-env down ${QUENBY_WINE_STATE})
set_tests_properties(wine_up PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
set_tests_properties(wine_down PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60)
