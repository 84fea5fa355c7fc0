# Fails when a source file includes from a layer above its own, or includes Qt outside the
# places that may. The layers, lowest first:
#
#   platform              our stand-in for the platform (no Qt)
#   imaging, drawing      the imaging library and the colour and drawing helpers (siblings)
#   button                the button engine
#   controls              the skinned controls
#   designer              the program's windows
#   app                   main()
#
# platform/qt is the Qt side of the platform: it may use the platform and Qt, and only the
# designer and the program may use it. Only platform/qt, designer and app include Qt.
#
#   cmake -DSOURCE_DIR=<folder holding src/> -P tools/check_layers.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "check_layers: pass -DSOURCE_DIR=<folder holding src/>")
endif()

set(allowed_platform platform)
set(allowed_platform_qt platform platform_qt qt)
set(allowed_imaging platform imaging)
set(allowed_drawing platform drawing)
set(allowed_button platform imaging drawing button)
set(allowed_controls platform imaging drawing button controls)
set(allowed_designer platform platform_qt imaging drawing button controls designer qt)
set(allowed_app platform platform_qt imaging drawing button controls designer app qt)

# The layer of a path below src/ ("imaging/formats/png_reader.h" -> imaging).
function(layer_of path out)
    if(path MATCHES "^platform/qt/")
        set(${out} platform_qt PARENT_SCOPE)
    elseif(path MATCHES "^([a-z_]+)/")
        set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

set(src ${SOURCE_DIR}/src)
file(GLOB_RECURSE files RELATIVE ${src} ${src}/*.h ${src}/*.cpp)
set(faults 0)
foreach(file IN LISTS files)
    layer_of(${file} own)
    if(NOT DEFINED allowed_${own})
        message(SEND_ERROR "${file}: in no known layer; add its folder to tools/check_layers.cmake")
        math(EXPR faults "${faults} + 1")
        continue()
    endif()
    file(STRINGS ${src}/${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        set(target "")
        if(line MATCHES "#[ \t]*include[ \t]*<Q")
            set(target qt)
        elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            set(name ${CMAKE_MATCH_1})
            if(name MATCHES "^(platform|imaging|drawing|button|controls|designer|app)/")
                layer_of(${name} target)
            else()
                # Beside the file itself: its own layer.
                set(target ${own})
            endif()
        endif()
        if(target AND NOT target IN_LIST allowed_${own})
            string(STRIP "${line}" line)
            message(SEND_ERROR "${file}: ${own} may not include ${target}: ${line}")
            math(EXPR faults "${faults} + 1")
        endif()
    endforeach()
endforeach()

list(LENGTH files count)
if(faults GREATER 0)
    message(FATAL_ERROR "check_layers: ${faults} include(s) against the layers")
endif()
message(STATUS "check_layers: ${count} files, every include within its layer's reach")
