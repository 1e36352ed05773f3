# Checks the includes of every source of one floor's folder: a header of the
# project is spelt "folder/header.h" with a folder this floor may use, never
# through a relative or absolute path; a Qt header names only a Qt module this
# floor may use. Run by the build before the floor's library compiles, and by
# the fence probes on single files.
#
#   cmake -DFLOOR=palette -DALLOWED="palette;controls;desktop;core"
#         -DQT="Core;Gui;Widgets" -DSOURCES="a.cpp;b.h" [-DSTAMP=file] -P FloorFence.cmake
set(faults)
foreach(source IN LISTS SOURCES)
    if(NOT EXISTS "${source}")
        continue()
    endif()
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
            continue()
        endif()
        set(quote "${CMAKE_MATCH_1}")
        set(header "${CMAKE_MATCH_2}")
        if(header MATCHES "^/" OR header MATCHES "(^|/)\\.\\.?(/|$)" OR header MATCHES "\\\\")
            list(APPEND faults "${source}: ${header}: a path; spell it folder/header.h")
            continue()
        endif()
        if(quote STREQUAL "\"")
            # Generated Qt files (moc) come from the build itself.
            if(header MATCHES "\\.moc$" OR header MATCHES "^moc_")
                continue()
            endif()
            if(NOT header MATCHES "^([a-z]+)/")
                list(APPEND faults "${source}: ${header}: spell it folder/header.h")
                continue()
            endif()
            list(FIND ALLOWED "${CMAKE_MATCH_1}" found)
            if(found EQUAL -1)
                list(APPEND faults "${source}: ${header}: floor ${FLOOR} may not use ${CMAKE_MATCH_1}")
            endif()
        else()
            # <QtWidgets/QWidget> and <qt6/QtWidgets/...> are found whatever the
            # floor links; the module is named in the spelling.
            string(REGEX REPLACE "^qt6/" "" bare "${header}")
            if(bare MATCHES "^Qt([A-Za-z]+)/")
                list(FIND QT "${CMAKE_MATCH_1}" found)
                if(found EQUAL -1)
                    list(APPEND faults "${source}: ${header}: floor ${FLOOR} may not use Qt ${CMAKE_MATCH_1}")
                endif()
            elseif(header MATCHES "^qt6/")
                list(APPEND faults "${source}: ${header}: a path; spell it folder/header.h")
            endif()
        endif()
    endforeach()
endforeach()
if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "Includes that break the floors:\n${text}")
endif()
if(STAMP)
    file(TOUCH "${STAMP}")
endif()
