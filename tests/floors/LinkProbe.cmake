# Configures the stub floors of links/ with one CASE of link and requires the
# link check to refuse it with the rule, or, for "accepted", to pass.
cmake_minimum_required(VERSION 3.21)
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
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Floors that keep to their links were refused:\n${out}${err}")
    endif()
    message(STATUS "accepted")
    return()
endif()
if(result EQUAL 0)
    message(FATAL_ERROR "${CASE}: configured, though it breaks a floor's links")
endif()
string(FIND "${err}" "Links that break the floors:" heading)
string(FIND "${err}" "${expected_${CASE}}" at)
if(heading EQUAL -1 OR at EQUAL -1)
    message(FATAL_ERROR "${CASE}: not refused as\n  ${expected_${CASE}}\n${out}${err}")
endif()
message(STATUS "${CASE}: refused")
