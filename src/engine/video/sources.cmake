# Video playback: animated images decoded by SDL_image (found by render/sources.cmake) into a texture.
target_sources(quor_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/VideoDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoPlayer.cpp
)
