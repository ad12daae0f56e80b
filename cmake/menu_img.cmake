# The menu-picture cache's placeholder: the build draws "NoImage.gif" into menu_img/ beside the
# executable, and a few sample dish pictures into menu_img_demo/ that scripts/start-demo puts
# into a new demo program folder's cache (the numbers are dishes of the sample shop).
add_executable(qenta_menu_img_gen ${CMAKE_SOURCE_DIR}/tools/menu_img_gen.cpp)
target_link_libraries(qenta_menu_img_gen PRIVATE qenta_base)
set(QENTA_MENU_IMG_STAMP ${CMAKE_BINARY_DIR}/menu_img/.generated)
set(QENTA_DEMO_PICTURES 101 102 103 106 132 133 140 146)
add_custom_command(
  OUTPUT ${QENTA_MENU_IMG_STAMP}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:qenta_menu_img_gen>
          ${CMAKE_BINARY_DIR}/menu_img ${CMAKE_BINARY_DIR}/menu_img_demo ${QENTA_DEMO_PICTURES}
  COMMAND ${CMAKE_COMMAND} -E touch ${QENTA_MENU_IMG_STAMP}
  DEPENDS qenta_menu_img_gen
  COMMENT "Drawing the menu-picture placeholder")
add_custom_target(qenta_menu_img ALL DEPENDS ${QENTA_MENU_IMG_STAMP})
add_dependencies(qenta qenta_menu_img)
