# Run at install time, after the MIME type and the desktop entry are in place:
# rebuilds the desktop's caches so that .issues files open in Snagwell at once.
# Each tool runs only when it is installed. A staged install (DESTDIR set) is
# left alone: the caches belong to the system it is unpacked on, whose package
# manager runs the same tools.
if(IS_ABSOLUTE "${snagwell_datadir}")
  set(data "${snagwell_datadir}")
else()
  set(data "${CMAKE_INSTALL_PREFIX}/${snagwell_datadir}")
endif()

if(NOT "$ENV{DESTDIR}" STREQUAL "")
  message(STATUS "Staged install (DESTDIR): the MIME and desktop databases are not updated")
  return()
endif()

foreach(step IN ITEMS "update-mime-database|mime" "update-desktop-database|applications")
  string(REPLACE "|" ";" step "${step}")
  list(GET step 0 tool)
  list(GET step 1 folder)
  find_program(program ${tool} NO_CACHE)
  if(NOT program)
    message(STATUS "${tool} not found: run it on ${data}/${folder} once it is installed")
    continue()
  endif()
  message(STATUS "Updating: ${data}/${folder}")
  execute_process(COMMAND "${program}" "${data}/${folder}" RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(WARNING "${tool} ${data}/${folder} failed (${result}): ${errors}")
  endif()
  unset(program)
endforeach()
