# The busy banner's picture (made by tools/make_busy_banner.py), bitmap resource 651. Nothing
# refers to the registration by name, so it lives in an object library whose objects go onto
# the link line of every program using zx_designer.
add_library(zx_export_pictures OBJECT)
target_link_libraries(zx_export_pictures PRIVATE zx_platform)
zx_embed(zx_export_pictures ${CMAKE_CURRENT_BINARY_DIR}/export_pictures.cpp
    BITMAP 651 ${CMAKE_SOURCE_DIR}/resources/banner/busy-banner.bmp)
target_link_libraries(zx_designer INTERFACE $<TARGET_OBJECTS:zx_export_pictures>)
add_dependencies(zx_designer zx_export_pictures)
