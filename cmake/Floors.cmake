# The code stands in floors, each folder under src/ one static library that
# links only the floors below it. A floor's library publishes its own folder
# alone, from a folder of the build tree that holds nothing else: a source sees
# the headers of its own floor and of the floors it links, spelt
# "folder/header.h", and a header of a higher floor is not found. Three checks
# refuse what the include path cannot stop:
# - before the library compiles, the source scan (FloorFence.cmake) reads every
#   file of the folder and refuses the spellings that go round the include
#   path: relative and absolute paths, computed includes, a folder that is not
#   USES, a Qt module that is not QT. It is quick, and names the line at fault;
# - before the library is archived or linked, the reach check (FloorReach.cmake)
#   reads, for each of its objects, the list of files the compiler itself read
#   (its dependency file, kept by keepincludes.sh), and refuses every file of a
#   floor that is not USES and every header of a Qt module that is not QT,
#   however it was spelt or reached;
# - at the end of configuration, every target a floor links, followed through
#   the targets it links in turn, must be a floor of its USES or a Qt module of
#   its QT.
#
#   tintelo_floor(target folder [USES floor...] [QT module...])

set(TINTELO_FENCE_DIR ${CMAKE_CURRENT_LIST_DIR})
include(${TINTELO_FENCE_DIR}/FloorFaults.cmake)

# The folder that holds Qt's module folders (QtCore, QtGui, ...).
function(tintelo_qt_root out)
    get_target_property(dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir IN LISTS dirs)
        if(dir MATCHES "^(.*)/QtCore$")
            set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "Qt6::Core names no QtCore include folder: ${dirs}")
endfunction()

# A floor's USES and QT from its arguments, as ARG_USES and ARG_QT: Qt Core
# when it names no module.
macro(tintelo_floor_arguments)
    cmake_parse_arguments(ARG "" "" "USES;QT" ${ARGN})
    if(NOT ARG_QT)
        set(ARG_QT Core)
    endif()
endmacro()

# Records the floor a target belongs to and what it may use, for the link check.
function(tintelo_floor_rules target folder)
    tintelo_floor_arguments(${ARGN})
    set_property(TARGET ${target} PROPERTY TINTELO_FLOOR ${folder})
    set_property(GLOBAL APPEND PROPERTY TINTELO_FLOORS "${folder}")
    set_property(GLOBAL APPEND PROPERTY TINTELO_FLOOR_TARGETS ${target})
    set_property(GLOBAL PROPERTY TINTELO_FLOOR_${folder}_USES "${folder};${ARG_USES}")
    set_property(GLOBAL PROPERTY TINTELO_FLOOR_${folder}_QT "${ARG_QT}")
    get_property(deferred GLOBAL PROPERTY TINTELO_FLOOR_LINKS_DEFERRED)
    if(NOT deferred)
        set_property(GLOBAL PROPERTY TINTELO_FLOOR_LINKS_DEFERRED TRUE)
        # Once every target has its links: floors may link in any order.
        cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tintelo_check_floor_links)
    endif()
endfunction()

# Makes every compile of target keep the compiler's list of the files it read,
# and checks those lists before the target is archived or linked: they may
# hold files of the floors in allowed and Qt headers of the modules in qt only.
function(tintelo_fence_reach target floor allowed qt)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        message(FATAL_ERROR "The reach check reads GCC's or clang's dependency files")
    endif()
    tintelo_qt_root(qt_root)
    get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
    if(NOT launcher)
        set(launcher)
    endif()
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER
        sh ${TINTELO_FENCE_DIR}/keepincludes.sh ${launcher})
    # Ninja compiles from the top of the build tree, Make from the target's folder.
    if(CMAKE_GENERATOR MATCHES "Ninja")
        set(workdir ${CMAKE_BINARY_DIR})
    else()
        set(workdir ${CMAKE_CURRENT_BINARY_DIR})
    endif()
    add_custom_command(TARGET ${target} PRE_LINK
        COMMAND ${CMAKE_COMMAND} -DFLOOR=${floor} "-DALLOWED=${allowed}" "-DQT=${qt}"
                -DQT_ROOT=${qt_root} -DSOURCE_ROOT=${PROJECT_SOURCE_DIR}
                -DBINARY_ROOT=${PROJECT_BINARY_DIR} -DOWN=${CMAKE_CURRENT_BINARY_DIR}
                -DWORKDIR=${workdir} "-DOBJECTS=$<TARGET_OBJECTS:${target}>"
                -P ${TINTELO_FENCE_DIR}/FloorReach.cmake
        VERBATIM)
endfunction()

function(tintelo_floor target folder)
    tintelo_floor_arguments(${ARGN})
    set(dir ${PROJECT_BINARY_DIR}/floors/${folder})
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${dir}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${dir})

    # Every file of the folder, whatever its name ends with: anything can be
    # included. CMake's own files are never compiled.
    file(GLOB_RECURSE sources LIST_DIRECTORIES false CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/src/${folder}/*)
    list(FILTER sources EXCLUDE REGEX "(/CMakeLists\\.txt|\\.cmake)$")
    tintelo_qt_root(qt_root)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.fence)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DFLOOR=${folder} "-DALLOWED=${folder};${ARG_USES}"
                "-DQT=${ARG_QT}" -DQT_ROOT=${qt_root} "-DSOURCES=${sources}" -DSTAMP=${stamp}
                -P ${TINTELO_FENCE_DIR}/FloorFence.cmake
        DEPENDS ${sources} ${TINTELO_FENCE_DIR}/FloorFence.cmake ${TINTELO_FENCE_DIR}/FloorFaults.cmake
        COMMENT "Checking the includes of ${folder}"
        VERBATIM)
    add_custom_target(${target}_fence DEPENDS ${stamp})
    add_dependencies(${target} ${target}_fence)
    tintelo_fence_reach(${target} ${folder} "${folder};${ARG_USES}" "${ARG_QT}")
    tintelo_floor_rules(${target} ${folder} USES ${ARG_USES} QT ${ARG_QT})
endfunction()

# The Qt module a Qt target stands for (Gui for Qt6::Gui and Qt6::GuiPrivate),
# or nothing for Qt's other targets (Qt6::Platform): a module has a folder of
# headers named after it.
function(tintelo_qt_module target out)
    set(${out} "" PARENT_SCOPE)
    if(NOT target MATCHES "^Qt6?::(.+)$")
        return()
    endif()
    string(REGEX REPLACE "Private$" "" module "${CMAKE_MATCH_1}")
    get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir IN LISTS dirs)
        if(dir MATCHES "/Qt${module}$")
            set(${out} ${module} PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

# Every floor's links, followed through every target they name, generator
# expressions included: each floor reached must be in the floor's USES. Each
# Qt module reached through usage (not only linked, as $<LINK_ONLY:…>, the
# private links of a static library below) must be in its QT: that is what
# puts the module's headers on the floor's include path.
function(tintelo_check_floor_links)
    get_property(targets GLOBAL PROPERTY TINTELO_FLOOR_TARGETS)
    set(faults)
    foreach(target IN LISTS targets)
        get_target_property(floor ${target} TINTELO_FLOOR)
        get_property(uses GLOBAL PROPERTY TINTELO_FLOOR_${floor}_USES)
        get_property(qt GLOBAL PROPERTY TINTELO_FLOOR_${floor}_QT)
        list(JOIN uses " " uses_text)
        list(JOIN qt " " qt_text)
        # Each entry: a target, how it was reached (use or link) and through what.
        set(queue "${target}|use|${target}")
        set(visited "${target}|use")
        while(queue)
            list(POP_FRONT queue entry)
            string(REPLACE "|" ";" entry "${entry}")
            list(GET entry 0 current)
            list(GET entry 1 how)
            list(GET entry 2 path)
            set(items)
            # The floor's own links, then what each target passes on to those
            # that link it.
            if(current STREQUAL target)
                get_target_property(value ${current} LINK_LIBRARIES)
                if(value)
                    list(APPEND items ${value})
                endif()
            endif()
            get_target_property(value ${current} INTERFACE_LINK_LIBRARIES)
            if(value)
                list(APPEND items ${value})
            endif()
            foreach(item IN LISTS items)
                set(item_how ${how})
                if(item MATCHES "^\\$<LINK_ONLY:")
                    set(item_how link)
                endif()
                # Any name the item holds, however wrapped, that is a target.
                string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${item}")
                foreach(name IN LISTS names)
                    if(NOT TARGET ${name})
                        continue()
                    endif()
                    get_target_property(aliased ${name} ALIASED_TARGET)
                    if(aliased)
                        set(name ${aliased})
                    endif()
                    if("${name}|${item_how}" IN_LIST visited)
                        continue()
                    endif()
                    list(APPEND visited "${name}|${item_how}")
                    list(APPEND queue "${name}|${item_how}|${path} -> ${name}")
                    get_target_property(other ${name} TINTELO_FLOOR)
                    if(other AND NOT other IN_LIST uses)
                        list(APPEND faults "${target} (floor ${floor}) links ${path} -> ${name}, of floor ${other}: floor ${floor} may use only ${uses_text}")
                    endif()
                    tintelo_qt_module(${name} module)
                    if(module AND item_how STREQUAL "use" AND NOT module IN_LIST qt)
                        list(APPEND faults "${target} (floor ${floor}) links ${path} -> ${name}, Qt ${module}: floor ${floor} may use only Qt ${qt_text}")
                    endif()
                endforeach()
            endforeach()
        endwhile()
    endforeach()
    list(REMOVE_DUPLICATES faults)
    tintelo_floor_refuse("Links that break the floors:" "${faults}")
endfunction()
