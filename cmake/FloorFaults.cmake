# What the floor checks share (the source scan, the reach check and the link
# check): the wording of what a floor may use, and the way they stop the build
# with what breaks the floors. Included by Floors.cmake and by the scripts.

# "may use only palette core and Qt Core Gui": the folders and Qt modules a
# floor's rules allow.
function(tintelo_floor_allows allowed qt out)
    list(JOIN allowed " " allowed_text)
    list(JOIN qt " " qt_text)
    set(${out} "may use only ${allowed_text} and Qt ${qt_text}" PARENT_SCOPE)
endfunction()

# Stops with heading and the faults, one a line, then whatever ARGN adds;
# without a fault, does nothing.
function(tintelo_floor_refuse heading faults)
    if(NOT faults)
        return()
    endif()
    list(TRANSFORM faults PREPEND "  ")
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "${heading}\n${text}" ${ARGN})
endfunction()
