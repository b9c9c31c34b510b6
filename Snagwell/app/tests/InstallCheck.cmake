# Installs the build into a scratch prefix, as a user would with
# `cmake --install build --prefix ~/.local`, and checks that the desktop now
# knows the file type and the application that opens it; then that a staged
# install (DESTDIR) leaves the caches alone.
# Run with -DBUILD_DIR=... -DSCRATCH=...
file(REMOVE_RECURSE "${SCRATCH}")

function(install_into prefix)
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0 OR errors MATCHES "Warning|Error")
    message(FATAL_ERROR "install into ${prefix} failed (${result}):\n${output}\n${errors}")
  endif()
endfunction()

function(expect_contains file text)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "missing: ${file}")
  endif()
  file(READ "${file}" content)
  string(FIND "${content}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} does not contain \"${text}\":\n${content}")
  endif()
endfunction()

set(prefix "${SCRATCH}/prefix")
install_into("${prefix}")
foreach(program snagwell glimmet peekstone)
  if(NOT EXISTS "${prefix}/bin/${program}")
    message(FATAL_ERROR "not installed: bin/${program}")
  endif()
endforeach()
# update-mime-database compiled the type: the XML parsed and its glob is known.
expect_contains("${prefix}/share/mime/application/x-snagwell-issues.xml" "Snagwell issues document")
expect_contains("${prefix}/share/mime/globs2" "application/x-snagwell-issues:*.issues")
expect_contains("${prefix}/share/mime/subclasses" "application/x-snagwell-issues application/json")
# update-desktop-database: the entry opens the type.
expect_contains("${prefix}/share/applications/mimeinfo.cache" "application/x-snagwell-issues=snagwell.desktop;")

set(ENV{DESTDIR} "${SCRATCH}/stage")
install_into("/usr/local")
unset(ENV{DESTDIR})
if(NOT EXISTS "${SCRATCH}/stage/usr/local/share/mime/packages/snagwell-issues.xml")
  message(FATAL_ERROR "the staged install lacks the MIME type")
endif()
if(EXISTS "${SCRATCH}/stage/usr/local/share/mime/globs2" OR EXISTS "${SCRATCH}/stage/usr/local/share/applications/mimeinfo.cache")
  message(FATAL_ERROR "a staged install built the caches")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
