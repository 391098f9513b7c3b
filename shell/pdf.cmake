# The PDF printer: cairo and pango lay the reports out on A4 pages in a
# Japanese fixed-pitch font (IPAGothic through fontconfig, embedded).
find_package(PkgConfig REQUIRED)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
target_sources(tazu_shell PRIVATE
  ${CMAKE_SOURCE_DIR}/shell/pdf_printer.cpp
  ${CMAKE_SOURCE_DIR}/shell/pdf_render.cpp)
target_link_libraries(tazu_shell PUBLIC PkgConfig::PANGOCAIRO)
