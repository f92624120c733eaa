# engine/render: the lit 3-D table on SDL2 and OpenGL ES 3, a library of its own so that what
# needs no window links none.
pkg_check_modules(PANGOFT2 REQUIRED IMPORTED_TARGET pangoft2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
file(GLOB_RECURSE RENDER_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(baize_render STATIC ${RENDER_SOURCES})
baize_layer_includes(baize_render platform engine)
target_link_libraries(baize_render PUBLIC baize_engine PkgConfig::SDL2 PkgConfig::GLES
                                          PkgConfig::PANGOCAIRO PkgConfig::PANGOFT2
                                          PkgConfig::FONTCONFIG PkgConfig::RSVG PkgConfig::PNG)

# baize-preview renders the racked table, or a moment of a break, to a PNG without a window:
# `baize-preview --room NAME --camera 1|2 --out FILE.png [--size WxH] [--break SECONDS]`.
add_executable(baize-preview ${CMAKE_CURRENT_SOURCE_DIR}/apps/render_preview/main.cpp)
baize_layer_includes(baize-preview platform engine)
target_link_libraries(baize-preview PRIVATE baize_render CLI11::CLI11)

# baize-ui-preview draws a page of the UI to a PNG without a window:
# `baize-ui-preview --page NAME --out FILE.png [--size WxH] [--lang en|chs] [--time N]`.
add_executable(baize-ui-preview ${CMAKE_CURRENT_SOURCE_DIR}/apps/ui_preview/main.cpp)
baize_layer_includes(baize-ui-preview platform engine)
target_link_libraries(baize-ui-preview PRIVATE baize_render CLI11::CLI11)
target_compile_definitions(baize-ui-preview PRIVATE BAIZE_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
