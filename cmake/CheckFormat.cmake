# Fails when a C++ file of the tree differs from what clang-format makes of
# it under the tree's .clang-format, naming each such file. Run as
#   cmake -DCLANG_FORMAT=<program> -DSOURCE_DIR=<tree> -P CheckFormat.cmake
# The files are found when the check runs, so a new file is checked too.
if(NOT CLANG_FORMAT)
    message(FATAL_ERROR "clang-format is missing: sudo apt-get install clang-format")
endif()
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp
    ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp
    ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/bench/*.cpp)
set(off "")
foreach(f IN LISTS files)
    execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${f}
        WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    if(NOT result EQUAL 0)
        list(APPEND off ${f})
    endif()
endforeach()
list(LENGTH files count)
if(count EQUAL 0)
    message(FATAL_ERROR "No C++ files found under ${SOURCE_DIR}")
endif()
if(off)
    list(JOIN off "\n  " shown)
    message(FATAL_ERROR "Not formatted as .clang-format says (run clang-format -i on them):\n  ${shown}")
endif()
message(STATUS "${count} files formatted as .clang-format says")
