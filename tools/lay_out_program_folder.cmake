# Lays out a program folder that someone may already use (`./dev run --home DIR`) as the build
# lays out its own beside the executable: what is missing of the shipped data is copied in, and
# the folders the program writes into (Exports, Projects, Temp) are created. Nothing there is
# overwritten or deleted, so a user's own themes, projects and recovery file stay as they are.
#
#   cmake -DDATA_DIR=data -DPROGRAM_FOLDER=DIR -P tools/lay_out_program_folder.cmake
if(NOT DATA_DIR OR NOT PROGRAM_FOLDER)
    message(FATAL_ERROR
        "usage: cmake -DDATA_DIR=DIR -DPROGRAM_FOLDER=DIR -P lay_out_program_folder.cmake")
endif()
if(NOT IS_DIRECTORY "${DATA_DIR}")
    message(FATAL_ERROR "lay_out_program_folder: no shipped data in ${DATA_DIR}")
endif()

# A relative folder is taken from where the script runs, as the program takes it.
get_filename_component(PROGRAM_FOLDER "${PROGRAM_FOLDER}" ABSOLUTE)
file(MAKE_DIRECTORY "${PROGRAM_FOLDER}")
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${DATA_DIR}" "${DATA_DIR}/*")
foreach(entry IN LISTS entries)
    set(from "${DATA_DIR}/${entry}")
    set(to "${PROGRAM_FOLDER}/${entry}")
    if(IS_DIRECTORY "${from}")
        file(MAKE_DIRECTORY "${to}")
    # A link that leads nowhere is the user's too: copying onto it would write where it points.
    elseif(NOT EXISTS "${to}" AND NOT IS_SYMLINK "${to}")
        get_filename_component(parent "${to}" DIRECTORY)
        file(MAKE_DIRECTORY "${parent}")
        file(COPY_FILE "${from}" "${to}")
    endif()
endforeach()
file(MAKE_DIRECTORY "${PROGRAM_FOLDER}/Exports" "${PROGRAM_FOLDER}/Projects"
    "${PROGRAM_FOLDER}/Temp")
