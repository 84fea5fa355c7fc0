# zx_library(NAME DEPS... [EXCLUDE SUBFOLDER...]): a static library of every .cpp in the current
# folder and its subfolders, with src/ on the include path. An excluded subfolder builds a library
# of its own (e.g. the Qt side of the platform, which the platform itself must not link).
function(zx_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXCLUDE")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(folder IN LISTS arg_EXCLUDE)
        set(excluded ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
        foreach(source IN LISTS sources)
            cmake_path(IS_PREFIX excluded "${source}" inside)
            if(inside)
                list(REMOVE_ITEM sources "${source}")
            endif()
        endforeach()
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_UNPARSED_ARGUMENTS})
endfunction()

# zx_test(NAME DEPS... [PROPERTIES NAME VALUE...]): one GoogleTest program of every .cpp in the
# current folder, with the shared test support, registered with CTest test by test; the
# properties (e.g. TIMEOUT) go to every test of the program.
function(zx_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PROPERTIES")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE zx_test_support ${arg_UNPARSED_ARGUMENTS})
    target_compile_definitions(${name} PRIVATE
        ZX_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZX_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "ZX_SOURCE_DIR=${CMAKE_SOURCE_DIR}" ${arg_PROPERTIES})
endfunction()

# zx_embed(TARGET OUTPUT_CPP KIND ID FILE ...): compiles files into the program as resources,
# registered under (KIND, ID) before main runs.
function(zx_embed target output)
    set(args ${ARGN})
    set(rules "")
    set(deps "")
    list(LENGTH args n)
    math(EXPR last "${n} - 1")
    foreach(i RANGE 0 ${last} 3)
        math(EXPR j "${i} + 1")
        math(EXPR k "${i} + 2")
        list(GET args ${i} kind)
        list(GET args ${j} id)
        list(GET args ${k} file)
        string(APPEND rules "${kind}|${id}|${file};")
        list(APPEND deps ${file})
    endforeach()
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DRULES="${rules}" -DOUTPUT=${output}
                -P ${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake
        DEPENDS ${deps} ${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake
        COMMENT "Embedding resources into ${output}")
    target_sources(${target} PRIVATE ${output})
endfunction()
