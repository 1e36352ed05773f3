# Checks the includes of every file of one floor's folder, as the preprocessor
# reads the lines (continuations joined, comments before the directive
# dropped, "%:" for "#"): a header of the project is spelt "folder/header.h"
# with a folder this floor may use, never through a relative or absolute path;
# a Qt header, by whatever path or bare name, is of a Qt module this floor may
# use; an include names its header, never a macro. Run by the build before the
# floor's library compiles, and by the fence probes on single files. It is the
# quick check; the reach check (FloorReach.cmake) reads what the compiler read.
#
#   cmake -DFLOOR=palette -DALLOWED="palette;controls;desktop;core"
#         -DQT="Core;Gui;Widgets" -DQT_ROOT=/usr/include/.../qt6
#         -DSOURCES="a.cpp;b.h" [-DSTAMP=file] -P FloorFence.cmake
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/FloorFaults.cmake)

# The Qt modules whose folder holds a header of this bare name (<QColor>, <qcolor.h>).
function(qt_modules_of name out)
    set(modules)
    if(QT_ROOT)
        file(GLOB hits LIST_DIRECTORIES false "${QT_ROOT}/Qt*/${name}")
        foreach(hit IN LISTS hits)
            if(hit MATCHES "/Qt([A-Za-z0-9]+)/[^/]+$")
                list(APPEND modules "${CMAKE_MATCH_1}")
            endif()
        endforeach()
    endif()
    set(${out} "${modules}" PARENT_SCOPE)
endfunction()

set(faults)
foreach(source IN LISTS SOURCES)
    if(NOT EXISTS "${source}")
        continue()
    endif()
    file(READ "${source}" text)
    # Semicolons would split the matches; nothing of an include needs them.
    string(REPLACE ";" " " text "${text}")
    string(REGEX REPLACE "\\\\\r?\n" "" text "${text}")
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " text "${text}")
    string(REGEX MATCHALL "(^|\n)[ \t]*(#|%:)[ \t]*(include|import|include_next)[^\n]*" directives "${text}")
    foreach(line IN LISTS directives)
        string(STRIP "${line}" line)
        if(NOT line MATCHES "^(#|%:)[ \t]*[a-z_]+[ \t]*([<\"])([^>\"]*)[>\"]")
            list(APPEND faults "${source}: ${line}: a computed include, name the header")
            continue()
        endif()
        set(quote "${CMAKE_MATCH_2}")
        set(header "${CMAKE_MATCH_3}")
        # "qt6/" stands for Qt's include folder, wherever it lies
        # (<qt6/QtGui/QColor>, <x86_64-linux-gnu/qt6/QtGui/QColor>).
        if(quote STREQUAL "<" AND header MATCHES "(^|/)qt6/(.*)$")
            set(bare "${CMAKE_MATCH_2}")
            if(NOT bare MATCHES "^Qt[A-Za-z0-9]+/")
                list(APPEND faults "${source}: ${header}: a path, spell it folder/header.h")
                continue()
            endif()
        elseif(header MATCHES "^/" OR header MATCHES "(^|/)\\.\\.?(/|$)" OR header MATCHES "\\\\")
            list(APPEND faults "${source}: ${header}: a path, spell it folder/header.h")
            continue()
        else()
            set(bare "${header}")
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
        elseif(bare MATCHES "^Qt([A-Za-z0-9]+)/")
            list(FIND QT "${CMAKE_MATCH_1}" found)
            if(found EQUAL -1)
                list(APPEND faults "${source}: ${header}: floor ${FLOOR} may not use Qt ${CMAKE_MATCH_1}")
            endif()
        elseif(bare MATCHES "^[Qq][A-Za-z0-9_]*(\\.h)?$")
            # A bare Qt header is found through the include folder of its module.
            qt_modules_of("${bare}" modules)
            set(allowed_module FALSE)
            foreach(module IN LISTS modules)
                if(module IN_LIST QT)
                    set(allowed_module TRUE)
                endif()
            endforeach()
            if(modules AND NOT allowed_module)
                list(GET modules 0 module)
                list(APPEND faults "${source}: ${header}: floor ${FLOOR} may not use Qt ${module}")
            endif()
        endif()
    endforeach()
endforeach()
tintelo_floor_allows("${ALLOWED}" "${QT}" allows)
tintelo_floor_refuse("Includes that break the floors:" "${faults}" "\n  Floor ${FLOOR} ${allows}.")
if(STAMP)
    file(TOUCH "${STAMP}")
endif()
