# Configures the stub floors of links/ with one CASE of link and requires the
# link check to refuse it with the rule, or, for "accepted", to pass.
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/ProbeVerdict.cmake)
set(expected_floor "tintelo_core (floor core) links tintelo_core -> tintelo_desktop, of floor desktop: floor core may use only core")
set(expected_qt "tintelo_core (floor core) links tintelo_core -> Qt6::Gui, Qt Gui: floor core may use only Qt Core")
set(expected_through "tintelo_core (floor core) links tintelo_core -> bridge -> tintelo_desktop, of floor desktop")
set(expected_genex "${expected_qt}")
set(expected_public_qt "tintelo_controls (floor controls) links tintelo_controls -> tintelo_desktop -> Qt6::Gui, Qt Gui: floor controls may use only Qt Core")

file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/links -B ${WORK}
                        -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} -DQt6_DIR=${PREFIX_PATH}
                        -DCASE=${CASE} -DTINTELO_SOURCE_DIR=${SOURCE_DIR}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
if(CASE STREQUAL "accepted")
    set(expect passes)
else()
    set(expect refused)
endif()
# The refusal stands in the errors, never in what configuring reports.
probe_verdict(${CASE} ${expect} "${result}" "${err}" "Links that break the floors:" "${expected_${CASE}}")
