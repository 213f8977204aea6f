# The whole program on a hostile data folder, as a user would leave it: a folder where the service
# settings go, a FIFO where the player record goes, the analytics log a link to another file. The game
# must neither hang nor abort, say the one thing the player needs in one line, and write through no
# link. Then screenshots that cannot be written: status 1, one line, no file left behind.
#   cmake -DGAME=<executable> -DOUT=<scratch dir> -P hostile_folder.cmake
if(NOT GAME OR NOT OUT)
  message(FATAL_ERROR "usage: cmake -DGAME=<executable> -DOUT=<dir> -P hostile_folder.cmake")
endif()

file(REMOVE_RECURSE "${OUT}")
set(data "${OUT}/data")
file(MAKE_DIRECTORY "${data}/services.json")
execute_process(COMMAND mkfifo "${data}/NewVorrelin.json" RESULT_VARIABLE made)
if(NOT made STREQUAL "0")
  message(FATAL_ERROR "mkfifo failed: ${made}")
endif()
file(WRITE "${OUT}/victim.txt" "precious\n")
file(CREATE_LINK "../victim.txt" "${data}/analytics.jsonl" SYMBOLIC)

execute_process(
  COMMAND "${GAME}" --headless --frames 60 --data-dir "${data}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "the run on a hostile folder ended with '${status}'\n${out}${err}")
endif()
string(STRIP "${err}" err)
if(NOT err MATCHES "^vorrelin: the save NewVorrelin.json cannot be read \\(it is not a regular file\\)[^\n]*$")
  message(FATAL_ERROR "the run should say in one line that the player record cannot be read, said:\n${err}")
endif()
file(READ "${OUT}/victim.txt" victim)
if(NOT victim STREQUAL "precious\n")
  message(FATAL_ERROR "the analytics log was written through a link into ${OUT}/victim.txt")
endif()

# A newline in the name is shown escaped: the line stays one line.
foreach(target "/dev/full" "${OUT}/no-such-folder/shot.png" "${OUT}/no-such-folder\nline/shot.png")
  execute_process(
    COMMAND "${GAME}" --headless --frames 1 --data-dir "${OUT}/shots" --screenshot "${target}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  string(STRIP "${err}" err)
  if(NOT status STREQUAL "1" OR NOT err MATCHES "^vorrelin: screenshot [^\n]* cannot be written: [^\n]*$")
    message(FATAL_ERROR "a screenshot to ${target} that cannot be written ended with '${status}' and said:\n${err}")
  endif()
endforeach()
file(GLOB left "${OUT}/no-such-folder*" "${OUT}/shots/*.png*")
if(left)
  message(FATAL_ERROR "screenshots that failed left files behind: ${left}")
endif()
message(STATUS "the game copes with a hostile data folder: ${OUT}")
