# The whole program run the way a tester runs it: twice headless with the same command and a fresh save
# folder each time, which must give two byte-identical screenshots and print nothing on stderr (a
# player would see any warning of a library at every start); and once with a bad flag, which must exit
# with status 2.
#   cmake -DGAME=<executable> -DOUT=<scratch dir> -P headless_twice.cmake
if(NOT GAME OR NOT OUT)
  message(FATAL_ERROR "usage: cmake -DGAME=<executable> -DOUT=<dir> -P headless_twice.cmake")
endif()

set(MIN_BYTES 4096)
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")

foreach(run a b)
  set(shot "${OUT}/${run}.png")
  file(MAKE_DIRECTORY "${OUT}/data-${run}")
  execute_process(
    COMMAND "${GAME}" --headless --frames 90 --screenshot "${shot}" --data-dir "${OUT}/data-${run}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "headless run ${run} ended with '${status}'\n${out}${err}")
  endif()
  if(NOT err STREQUAL "")
    message(FATAL_ERROR "headless run ${run} printed on stderr:\n${err}")
  endif()
  if(NOT EXISTS "${shot}")
    message(FATAL_ERROR "headless run ${run} wrote no screenshot ${shot}\n${out}${err}")
  endif()
  file(SIZE "${shot}" bytes)
  if(bytes LESS MIN_BYTES)
    message(FATAL_ERROR "screenshot ${shot} has only ${bytes} bytes: the frame is close to empty")
  endif()
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/a.png" "${OUT}/b.png" RESULT_VARIABLE differ)
if(NOT differ STREQUAL "0")
  message(FATAL_ERROR "the same headless command gave two different pictures: ${OUT}/a.png and ${OUT}/b.png")
endif()

execute_process(
  COMMAND "${GAME}" --headless --no-such-flag
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT status STREQUAL "2")
  message(FATAL_ERROR "a bad flag ended with '${status}', not 2\n${out}${err}")
endif()
string(STRIP "${err}" err)
if(err STREQUAL "" OR err MATCHES "\n")
  message(FATAL_ERROR "a bad flag should say what is wrong in one line on stderr, said:\n${err}")
endif()
message(STATUS "headless runs agree: ${OUT}/a.png")
