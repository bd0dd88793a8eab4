# Shared build rules for every target of the suite.

# The suite's version as a header (quenby_version.h), made from VERSION.
set(QUENBY_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/platform/core/quenby_version.h.in ${QUENBY_GENERATED_DIR}/quenby_version.h @ONLY)

# No link time in the headers of programs and libraries: a build of the same
# sources gives the same bytes.
if(QUENBY_WINDOWS)
  add_link_options(-Wl,--no-insert-timestamp)
endif()

# Warnings are errors in our own code: both trees stay at zero warnings.
function(quenby_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${QUENBY_GENERATED_DIR})
  if(QUENBY_WINDOWS)
    target_compile_definitions(${target} PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                                                _WIN32_WINNT=0x0A00 WINVER=0x0A00)
  endif()
endfunction()

# quenby_portable_core(target): marks a library as portable core. In the
# Windows tree its sources see headers named like the Win32 ones that stop the
# build, so a core file that includes one fails here as it would on Linux.
function(quenby_portable_core target)
  quenby_target_defaults(${target})
  if(QUENBY_WINDOWS)
    target_include_directories(${target} BEFORE PRIVATE ${PROJECT_SOURCE_DIR}/cmake/portable-guard)
  endif()
endfunction()

# quenby_clang_fuzzer(name SOURCES file... [DEPENDS file...]): a libFuzzer
# program built with the machine's clang (the Linux preset's compiler is g++,
# so it is a command of its own) as ${CMAKE_CURRENT_BINARY_DIR}/name.
function(quenby_clang_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;DEPENDS" ${ARGN})
  find_program(QUENBY_CLANGXX NAMES clang++ REQUIRED)
  set(fuzzer ${CMAKE_CURRENT_BINARY_DIR}/${name})
  add_custom_command(OUTPUT ${fuzzer}
    COMMAND ${QUENBY_CLANGXX} -std=c++20 -g -O1 -Wall -Wextra -Werror
            -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${PROJECT_SOURCE_DIR} ${F_SOURCES} -o ${fuzzer}
    DEPENDS ${F_SOURCES} ${F_DEPENDS}
    COMMENT "Building ${name} with clang")
endfunction()

# quenby_add_test(name SOURCES a.cpp ... LIBS lib ... [WINDOWS_ONLY])
# One test program is one ctest entry. Under Wine every test program shares the
# prefix, wineserver and X display that the "wine" fixture brings up once.
function(quenby_add_test name)
  cmake_parse_arguments(T "WINDOWS_ONLY" "" "SOURCES;LIBS" ${ARGN})
  if(T_WINDOWS_ONLY AND NOT QUENBY_WINDOWS)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} quenby_test_support GTest::gtest_main)
  quenby_target_defaults(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  if(QUENBY_WINDOWS)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine)
  endif()
endfunction()

# quenby_add_tessera_resources(target): Tessera's pictures and version, for the
# program and for tests that create its windows.
function(quenby_add_tessera_resources target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/app/tessera.rc)
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/assets/launcher)
  add_dependencies(${target} launcher_pictures)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/app/tessera.rc PROPERTIES
    OBJECT_DEPENDS "${CMAKE_BINARY_DIR}/assets/launcher/launcher_pictures.rc")
endfunction()
