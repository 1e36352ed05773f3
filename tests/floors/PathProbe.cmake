# Builds an object library of one-line probes, each including a header of a
# floor out of reach, and requires each to fail for that header alone.
cmake_minimum_required(VERSION 3.21)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${TARGET} -- -k 0
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
set(text "${out}${err}")
if(result EQUAL 0)
    message(FATAL_ERROR "${TARGET} built, though it includes: ${REFUSED}")
endif()
foreach(header IN LISTS REFUSED)
    string(FIND "${text}" "${header}: No such file or directory" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${header} was not refused for want of the header:\n${text}")
    endif()
endforeach()
list(LENGTH REFUSED count)
message(STATUS "${count} headers out of reach, each refused")
