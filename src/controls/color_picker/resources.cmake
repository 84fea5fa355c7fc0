# The colour picker's two pointers (made by tools/make_picker_cursors.py), cursor resources 501
# (the palette's dropper) and 502 (the toggle's arrow). Nothing refers to the registrations by
# name, so they live in an object library whose objects go onto the link line of every program
# using zx_controls.
set(picker_cursors ${CMAKE_SOURCE_DIR}/resources/cursors)
add_library(zx_picker_cursors OBJECT)
target_link_libraries(zx_picker_cursors PRIVATE zx_platform)
zx_embed(zx_picker_cursors ${CMAKE_CURRENT_BINARY_DIR}/picker_cursors.cpp
    CURSOR 501 ${picker_cursors}/picker_dropper.cur
    CURSOR 502 ${picker_cursors}/picker_toggle.cur)
target_link_libraries(zx_controls INTERFACE $<TARGET_OBJECTS:zx_picker_cursors>)
add_dependencies(zx_controls zx_picker_cursors)
