# Installs the game into a fresh prefix and plays it from there, in a folder far from the
# build tree: the installed game must find its own assets.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -P InstalledGameRuns.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/data)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
execute_process(COMMAND ${WORK_DIR}/prefix/bin/inkparlour --headless --autoplay --frames 300
                        --data-dir ${WORK_DIR}/data
                WORKING_DIRECTORY ${WORK_DIR}/data
                RESULT_VARIABLE rc ERROR_VARIABLE log OUTPUT_VARIABLE log)
if(NOT rc EQUAL 0 OR log MATCHES "\\[error\\]")
  message(FATAL_ERROR "the installed game did not run cleanly (exit ${rc}):\n${log}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
