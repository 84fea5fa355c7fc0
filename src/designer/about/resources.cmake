# The About window's pictures (made by tools/make_about_pictures.py), bitmap resources by name.
# Nothing refers to the registrations, so they live in an object library whose objects go onto
# the link line of every program using zx_designer.
set(about_pictures ${CMAKE_SOURCE_DIR}/resources/about)
add_library(zx_about_pictures OBJECT)
target_link_libraries(zx_about_pictures PRIVATE zx_platform)
zx_embed(zx_about_pictures ${CMAKE_CURRENT_BINARY_DIR}/about_pictures.cpp
    BITMAP ABOUT ${about_pictures}/about.bmp
    BITMAP ABOUTCLOSE ${about_pictures}/close.bmp
    BITMAP ABOUTBUTTON0_0 ${about_pictures}/button-about-0.bmp
    BITMAP ABOUTBUTTON0_1 ${about_pictures}/button-about-1.bmp
    BITMAP ABOUTBUTTON0_2 ${about_pictures}/button-about-2.bmp
    BITMAP ABOUTBUTTON1_0 ${about_pictures}/button-update-0.bmp
    BITMAP ABOUTBUTTON1_1 ${about_pictures}/button-update-1.bmp
    BITMAP ABOUTBUTTON1_2 ${about_pictures}/button-update-2.bmp
    BITMAP ABOUTBUTTON2_0 ${about_pictures}/button-feedback-0.bmp
    BITMAP ABOUTBUTTON2_1 ${about_pictures}/button-feedback-1.bmp
    BITMAP ABOUTBUTTON2_2 ${about_pictures}/button-feedback-2.bmp
    BITMAP ABOUTBUTTON3_0 ${about_pictures}/button-visit-0.bmp
    BITMAP ABOUTBUTTON3_1 ${about_pictures}/button-visit-1.bmp
    BITMAP ABOUTBUTTON3_2 ${about_pictures}/button-visit-2.bmp)
target_link_libraries(zx_designer INTERFACE $<TARGET_OBJECTS:zx_about_pictures>)
add_dependencies(zx_designer zx_about_pictures)
