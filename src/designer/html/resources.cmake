# The HTML window's close glyph (made by tools/make_close_glyph.py), bitmap resource 701. As the
# slider's skins, the registration lives in an object library whose objects go onto the link line
# of every program using zx_designer.
add_library(zx_html_pictures OBJECT)
target_link_libraries(zx_html_pictures PRIVATE zx_platform)
zx_embed(zx_html_pictures ${CMAKE_CURRENT_BINARY_DIR}/html_pictures.cpp
    BITMAP 701 ${CMAKE_SOURCE_DIR}/resources/html/close_glyph.bmp)
target_link_libraries(zx_designer INTERFACE $<TARGET_OBJECTS:zx_html_pictures>)
add_dependencies(zx_designer zx_html_pictures)
