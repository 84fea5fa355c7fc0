# The chrome's pictures (made by tools/make_chrome_pictures.py): the program icon "AAA", the
# splash picture, the window and command glyphs and the help window's navigation buttons.
# Nothing refers to the registrations by name, so they live in an object library whose objects
# go onto the link line of every program using zx_designer.
set(chrome_pictures ${CMAKE_SOURCE_DIR}/resources/chrome)
set(chrome_rules
    ICON AAA ${chrome_pictures}/icon.ico
    BITMAP 6001 ${chrome_pictures}/splash.bmp
    BITMAP 6011 ${chrome_pictures}/glyph_min.bmp
    BITMAP 6012 ${chrome_pictures}/glyph_max.bmp
    BITMAP 6013 ${chrome_pictures}/glyph_close.bmp
    BITMAP 6014 ${chrome_pictures}/glyph_add.bmp
    BITMAP 6015 ${chrome_pictures}/glyph_remove.bmp
    BITMAP 6016 ${chrome_pictures}/glyph_undo.bmp
    BITMAP 6017 ${chrome_pictures}/glyph_redo.bmp
    BITMAP 6018 ${chrome_pictures}/glyph_row.bmp
    BITMAP 6019 ${chrome_pictures}/glyph_column.bmp)
# Help page p, state s: 6100 + 10 p + s.
foreach(page RANGE 0 9)
    foreach(state RANGE 0 2)
        math(EXPR id "6100 + 10 * ${page} + ${state}")
        list(APPEND chrome_rules BITMAP ${id} ${chrome_pictures}/help_0${page}_${state}.bmp)
    endforeach()
endforeach()
add_library(zx_chrome_pictures OBJECT)
target_link_libraries(zx_chrome_pictures PRIVATE zx_platform)
zx_embed(zx_chrome_pictures ${CMAKE_CURRENT_BINARY_DIR}/chrome_pictures.cpp ${chrome_rules})
target_link_libraries(zx_designer INTERFACE $<TARGET_OBJECTS:zx_chrome_pictures>)
add_dependencies(zx_designer zx_chrome_pictures)
