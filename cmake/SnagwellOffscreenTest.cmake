# A Qt Test program run on the offscreen platform, with its settings and data in
# the build tree (never the user's) and Qt's known leaks suppressed.
#   snagwell_offscreen_test(<name> SOURCES <file>... LIBRARIES <target>...
#                           [DEFINITIONS <definition>...] [ENVIRONMENT <variable=value>...])
function(snagwell_offscreen_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES;DEFINITIONS;ENVIRONMENT")
  add_executable(${name} ${arg_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} Qt6::Test)
  target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  snagwell_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set(environment
    QT_QPA_PLATFORM=offscreen
    XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/config
    XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/data
    ${arg_ENVIRONMENT}
    LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
endfunction()
