# The PDF printer: cairo and pango lay the reports out on A4 pages in a
# Japanese fixed-pitch font (IPAGothic through fontconfig, embedded).
find_package(PkgConfig REQUIRED)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
target_sources(tazu_shell PRIVATE
  ${CMAKE_SOURCE_DIR}/shell/pdf_figure.cpp
  ${CMAKE_SOURCE_DIR}/shell/pdf_printer.cpp
  ${CMAKE_SOURCE_DIR}/shell/pdf_render.cpp)
target_link_libraries(tazu_shell PUBLIC PkgConfig::PANGOCAIRO)

# The PDF test reads the drawings back from the compressed page contents;
# its target is made later, in tests/, so it is linked at the end.
find_package(ZLIB)
function(tazu_pdf_test_links)
  if(TARGET pdf_test AND ZLIB_FOUND)
    target_link_libraries(pdf_test PRIVATE ZLIB::ZLIB)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tazu_pdf_test_links)
