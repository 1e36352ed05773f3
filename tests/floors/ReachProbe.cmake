# Builds one library of the reach probes. EXPECT=refused: its sources compile,
# and the reach check refuses the library for what REACHED names (a file and
# the floor or Qt module it belongs to); EXPECT=passes: it builds.
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/ProbeVerdict.cmake)
# A library left by an earlier build would stand for this one.
file(REMOVE ${LIBRARY})
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${TARGET}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
probe_verdict(${TARGET} ${EXPECT} "${result}" "${out}${err}"
    "Files that break the floors, as the compiler read them:"
    "${REACHED}: floor core may use only core and Qt Core")
