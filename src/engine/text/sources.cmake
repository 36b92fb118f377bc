# Text on SDL2_ttf: fonts, the rich-text subset, layout and the scene's text labels.
find_package(SDL2_ttf CONFIG QUIET)
if(TARGET SDL2_ttf::SDL2_ttf)
  set(QUOR_SDL2_TTF SDL2_ttf::SDL2_ttf)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
  set(QUOR_SDL2_TTF PkgConfig::SDL2_TTF)
endif()

target_sources(quor_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RichText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextLabel.cpp
)
target_link_libraries(quor_engine PUBLIC ${QUOR_SDL2_TTF})
