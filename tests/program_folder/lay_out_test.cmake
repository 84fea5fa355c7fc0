# tools/lay_out_program_folder.cmake on a folder that does not exist yet, and on one a user has
# worked in (a changed theme file, files of their own): afterwards every shipped file is there,
# with the folders the program writes into, and nothing of the user's is changed or gone.
#   cmake -DSOURCE_DIR=<source> -DSCRATCH=<empty folder to work in> -P lay_out_test.cmake
cmake_minimum_required(VERSION 3.25)
set(data "${SOURCE_DIR}/data")

function(fail what)
    message(SEND_ERROR "${what}")
endfunction()

function(lay_out folder)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -DDATA_DIR=${data} -DPROGRAM_FOLDER=${folder}
                -P ${SOURCE_DIR}/tools/lay_out_program_folder.cmake
        RESULT_VARIABLE result ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
        fail("laying out ${folder} failed: ${error}")
    endif()
endfunction()

function(expect_content file text)
    if(NOT EXISTS "${file}")
        fail("${file} is gone")
        return()
    endif()
    # By hash: file(READ) would drop the CR of a CR LF.
    file(SHA256 "${file}" now)
    string(SHA256 was "${text}")
    if(NOT now STREQUAL was)
        fail("${file} was changed")
    endif()
endfunction()

# Every shipped file and folder is in `folder`; those not in `except` are copies.
function(expect_shipped folder)
    file(GLOB_RECURSE shipped LIST_DIRECTORIES true RELATIVE "${data}" "${data}/*")
    list(LENGTH shipped count)
    if(count LESS 40)
        fail("only ${count} shipped entries found in ${data}")
    endif()
    foreach(entry IN LISTS shipped)
        if(IS_DIRECTORY "${data}/${entry}")
            if(NOT IS_DIRECTORY "${folder}/${entry}")
                fail("${folder}/${entry} is no folder")
            endif()
        elseif(NOT entry IN_LIST ARGN)
            file(SHA256 "${data}/${entry}" shipped_hash)
            if(EXISTS "${folder}/${entry}")
                file(SHA256 "${folder}/${entry}" copied_hash)
            endif()
            if(NOT EXISTS "${folder}/${entry}" OR NOT copied_hash STREQUAL shipped_hash)
                fail("${folder}/${entry} is not the shipped file")
            endif()
        endif()
    endforeach()
    foreach(made Exports Projects Temp)
        if(NOT IS_DIRECTORY "${folder}/${made}")
            fail("${folder}/${made} was not created")
        endif()
    endforeach()
endfunction()

file(REMOVE_RECURSE "${SCRATCH}")

# A new folder, two levels down, and the same folder laid out again.
set(fresh "${SCRATCH}/new/home")
lay_out("${fresh}")
expect_shipped("${fresh}")
lay_out("${fresh}")
expect_shipped("${fresh}")

# A folder in use: a shipped theme file changed, files and a folder of the user's own, and the
# shipped files of one folder missing altogether.
set(used "${SCRATCH}/used")
set(theme "16777215##My own theme##True\r\n")
file(WRITE "${used}/Themes/Standard.zxt" "${theme}")
file(WRITE "${used}/Themes/Mine.zxt" "mine\r\n")
file(WRITE "${used}/Temp/Tempproject.zxp" "recovery\r\n")
file(WRITE "${used}/Notes/todo.txt" "todo\n")
file(WRITE "${used}/Help/index.html" "<p>my help</p>")
lay_out("${used}")
expect_shipped("${used}" Themes/Standard.zxt)
expect_content("${used}/Themes/Standard.zxt" "${theme}")
expect_content("${used}/Themes/Mine.zxt" "mine\r\n")
expect_content("${used}/Temp/Tempproject.zxp" "recovery\r\n")
expect_content("${used}/Notes/todo.txt" "todo\n")
expect_content("${used}/Help/index.html" "<p>my help</p>")

# A name the data needs for a folder, taken by a file: refused, and the file stays.
set(blocked "${SCRATCH}/blocked")
file(WRITE "${blocked}/Icons" "not a folder")
execute_process(
    COMMAND ${CMAKE_COMMAND} -DDATA_DIR=${data} -DPROGRAM_FOLDER=${blocked}
            -P ${SOURCE_DIR}/tools/lay_out_program_folder.cmake
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(result EQUAL 0)
    fail("a file where a folder belongs was not refused")
endif()
expect_content("${blocked}/Icons" "not a folder")

file(REMOVE_RECURSE "${SCRATCH}")
