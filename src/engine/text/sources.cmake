# Text on SDL2_ttf: fonts, the rich-text subset, layout and the scene's text labels.
quor_link_sdl2_companion(ttf)

target_sources(quor_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RichText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextLabel.cpp
)
