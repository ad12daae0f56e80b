# The key recorder reads the X server's keyboard map, to know the keys an input method hands on
# without their key code.
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
target_link_libraries(qenta_base PUBLIC PkgConfig::XCB)
