# Builds one library of the reach probes. EXPECT=refused: its sources compile,
# and the reach check refuses the library for what REACHED names (a file and
# the floor or Qt module it belongs to); EXPECT=passes: it builds.
cmake_minimum_required(VERSION 3.21)
# A library left by an earlier build would stand for this one.
file(REMOVE ${LIBRARY})
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${TARGET}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
set(text "${out}${err}")
if(EXPECT STREQUAL "passes")
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${TARGET} was refused, though it keeps to core:\n${text}")
    endif()
    message(STATUS "${TARGET} built")
    return()
endif()
if(result EQUAL 0)
    message(FATAL_ERROR "${TARGET} built, though it reaches ${REACHED}")
endif()
string(FIND "${text}" "Files that break the floors, as the compiler read them:" heading)
string(FIND "${text}" "${REACHED}: floor core may use only core and Qt Core" at)
if(heading EQUAL -1 OR at EQUAL -1)
    message(FATAL_ERROR "${TARGET} was not refused for reaching ${REACHED}:\n${text}")
endif()
message(STATUS "${TARGET} refused")
