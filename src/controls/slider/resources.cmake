# The slider's eight skin pictures (made by tools/make_slider_skins.py), bitmap resources
# 401..408. Nothing refers to the registrations by name, so they live in an object library whose
# objects go onto the link line of every program using zx_controls.
set(slider_skins ${CMAKE_SOURCE_DIR}/resources/skins)
add_library(zx_slider_skins OBJECT)
target_link_libraries(zx_slider_skins PRIVATE zx_platform)
zx_embed(zx_slider_skins ${CMAKE_CURRENT_BINARY_DIR}/slider_skins.cpp
    BITMAP 401 ${slider_skins}/slider-0.bmp
    BITMAP 402 ${slider_skins}/slider-1.bmp
    BITMAP 403 ${slider_skins}/slider-2.bmp
    BITMAP 404 ${slider_skins}/slider-3.bmp
    BITMAP 405 ${slider_skins}/slider-4.bmp
    BITMAP 406 ${slider_skins}/slider-5.bmp
    BITMAP 407 ${slider_skins}/slider-6.bmp
    BITMAP 408 ${slider_skins}/slider-7.bmp)
target_link_libraries(zx_controls INTERFACE $<TARGET_OBJECTS:zx_slider_skins>)
add_dependencies(zx_controls zx_slider_skins)
