# Installs the build tree into a scratch prefix and checks that everything the
# transfer utility needs at run time is there.
# Called with -DBUILD_DIR=... -DPREFIX=... -DFILES="bin/a;share/b".
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f IN LISTS FILES)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "cmake --install left out ${f}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
