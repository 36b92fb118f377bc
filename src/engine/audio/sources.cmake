# Audio on SDL2_mixer: sound groups, buses, playlist players and the PlaySound action.
quor_link_sdl2_companion(mixer)

target_sources(quor_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AudioBus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioClip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioClipAsset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioDriverOrder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClipDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClipHeader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClipStream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MasterLimiter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlaylistPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlaySoundAction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundGroup.cpp
)
target_link_libraries(quor_engine PUBLIC SDL2::SDL2)
# Music streams Ogg Vorbis through libvorbisfile, the decoder SDL_mixer itself uses.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
target_link_libraries(quor_engine PRIVATE PkgConfig::VORBISFILE)
