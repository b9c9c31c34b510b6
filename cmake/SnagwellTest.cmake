# One function for every test program of the project.
#   snagwell_add_test(<name> [QT [XSERVER]] SOURCES <file>... LIBRARIES <target>...
#                     [DEFINITIONS <definition>...] [PROPERTIES <property> <value>...]
#                     [ENVIRONMENT <variable=value>...] [LAUNCHER <command>...])  (QT only)
# Every test program links Snagwell::TestSupport (temporary folders).
# Without QT: a GoogleTest program, each test case discovered as a test of its own.
# With QT: a Qt Test program run as one test on the offscreen platform, with its
# settings and data in the build tree (never the user's), its screenshots under
# the build tree's screenshots/, and Qt's known leaks suppressed; LAUNCHER runs it
# inside another command (a private session bus, say). With XSERVER too: on a private
# X server with a window manager instead (scripts/under-xvfb, outside any LAUNCHER),
# for what only real focus, activation and menus show.
# Labels in use: `screenshot` (writes review pictures; `ctest -LE screenshot` leaves
# them out), `browser` (needs /usr/bin/chromium) and `xserver` (needs Xvfb and openbox).
function(snagwell_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "QT;XSERVER" "" "SOURCES;LIBRARIES;DEFINITIONS;ENVIRONMENT;PROPERTIES;LAUNCHER")
  add_executable(${name} ${arg_SOURCES})
  target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  snagwell_warnings(${name})
  target_link_libraries(${name} PRIVATE Snagwell::TestSupport)
  if(NOT arg_QT)
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${arg_PROPERTIES})
    return()
  endif()

  find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} Qt6::Test)
  target_compile_definitions(${name} PRIVATE SNAGWELL_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
  if(arg_XSERVER)
    list(PREPEND arg_LAUNCHER ${PROJECT_SOURCE_DIR}/scripts/under-xvfb)
  endif()
  add_test(NAME ${name} COMMAND ${arg_LAUNCHER} $<TARGET_FILE:${name}>)
  set(environment
    QT_QPA_PLATFORM=offscreen
    XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/config
    XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/data
    ${arg_ENVIRONMENT}
    LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" ${arg_PROPERTIES})
  if(arg_XSERVER)
    # The wrapper stops the program first (UNDER_XVFB_SECONDS); this only catches a stuck server.
    set_property(TEST ${name} APPEND PROPERTY LABELS xserver)
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  endif()
endfunction()
