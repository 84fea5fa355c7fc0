# The texture preview's placeholder (drawn by tools/make_textures.py), bitmap resource 652.
# Nothing refers to the registration by name, so it lives in an object library whose objects go
# onto the link line of every program using zx_designer.
add_library(zx_designer_textures OBJECT)
target_link_libraries(zx_designer_textures PRIVATE zx_platform)
zx_embed(zx_designer_textures ${CMAKE_CURRENT_BINARY_DIR}/designer_textures.cpp
    BITMAP 652 ${CMAKE_SOURCE_DIR}/resources/textures/texture_placeholder.bmp)
target_link_libraries(zx_designer INTERFACE $<TARGET_OBJECTS:zx_designer_textures>)
add_dependencies(zx_designer zx_designer_textures)
