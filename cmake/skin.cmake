# The default skin: the project draws its own pictures (backgrounds, the wait picture) and the
# build writes them into the program folder's skin/ beside the executable.
add_executable(qenta_skin_gen ${CMAKE_SOURCE_DIR}/tools/skin_gen.cpp)
target_link_libraries(qenta_skin_gen PRIVATE qenta_base)
set(QENTA_SKIN_STAMP ${CMAKE_BINARY_DIR}/skin/.generated)
add_custom_command(
  OUTPUT ${QENTA_SKIN_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:qenta_skin_gen> ${CMAKE_BINARY_DIR}/skin
  COMMAND ${CMAKE_COMMAND} -E touch ${QENTA_SKIN_STAMP}
  DEPENDS qenta_skin_gen
  COMMENT "Drawing the default skin")
add_custom_target(qenta_skin ALL DEPENDS ${QENTA_SKIN_STAMP})
add_dependencies(qenta qenta_skin)

# A sample screen drawn with the default skin, for looking at (not built by default).
add_executable(qenta_screen_sample EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/screen_sample.cpp)
target_link_libraries(qenta_screen_sample PRIVATE qenta_gui)

# A screenshot of an X display, for looking at the client under Xvfb (not built by default).
add_executable(qenta_screen_grab EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/screen_grab.cpp)
target_link_libraries(qenta_screen_grab PRIVATE Qt6::Gui)
