# Writes OUTPUT, a C++ file that compiles files into the program as resources and registers
# each under its kind and id before main runs (zx::kernel::RegisterResource).
#
#   cmake -DRULES="KIND|ID|FILE;..." -DOUTPUT=path -P EmbedResources.cmake
#
# FILE is an absolute path. zx_embed hands RULES over through the build tool's shell, where
# the list's semicolons arrive as spaces and every space inside a path as "\ ", so both
# spellings are read.

if(NOT DEFINED RULES OR NOT DEFINED OUTPUT)
    message(FATAL_ERROR "EmbedResources: RULES and OUTPUT are required")
endif()

# Keep escaped spaces (part of a path) apart from the ones that separate rules.
string(ASCII 1 kept_space)
string(REPLACE "\\ " "${kept_space}" rules "${RULES}")
string(REGEX REPLACE "[ \t\n;]+" ";" rules "${rules}")

function(cxx_string out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# One line of the array: sixteen bytes.
string(REPEAT "0x..," 16 sixteen_bytes)
set(sixteen_bytes "(${sixteen_bytes})")

set(arrays "")
set(registrations "")
set(index 0)
foreach(rule IN LISTS rules)
    if(rule STREQUAL "")
        continue()
    endif()
    string(REPLACE "${kept_space}" " " rule "${rule}")
    # Whatever else the shell escaping left in front of a character goes too.
    string(REGEX REPLACE "\\\\(.)" "\\1" rule "${rule}")
    if(NOT rule MATCHES "^([^|]+)\\|([^|]+)\\|(.+)$")
        message(FATAL_ERROR "EmbedResources: a rule must read KIND|ID|FILE, not '${rule}'")
    endif()
    set(kind "${CMAKE_MATCH_1}")
    set(id "${CMAKE_MATCH_2}")
    set(file "${CMAKE_MATCH_3}")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "EmbedResources: no file '${file}' for ${kind} ${id}")
    endif()

    file(READ "${file}" hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    if(size EQUAL 0)
        set(body "0")
    else()
        # Regular expressions over the whole text stay fast for files of a few hundred
        # kilobytes; a loop over pieces of it would copy the whole text every time.
        string(REGEX REPLACE "(..)" "0x\\1," body "${hex}")
        string(REGEX REPLACE "${sixteen_bytes}" "\\1\n    " body "${body}")
        string(REGEX REPLACE "\n +$" "" body "${body}")
    endif()
    cxx_string(kind_literal "${kind}")
    cxx_string(id_literal "${id}")
    string(APPEND arrays
        "// ${kind} ${id}: ${file}\n"
        "alignas(16) const std::uint8_t kResource${index}[] = {\n    ${body}\n};\n\n")
    string(APPEND registrations
        "const zx::kernel::ResourceRegistration kRegister${index}{${kind_literal}, ${id_literal},\n"
        "    std::span<const std::uint8_t>(kResource${index}, ${size})};\n")
    math(EXPR index "${index} + 1")
endforeach()

file(WRITE "${OUTPUT}.tmp"
    "// Made by cmake/EmbedResources.cmake; do not edit.\n"
    "#include <cstdint>\n"
    "#include <span>\n\n"
    "#include \"platform/kernel/resources.h\"\n\n"
    "namespace {\n\n"
    "${arrays}"
    "${registrations}"
    "\n}  // namespace\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
