# Audio on SDL2_mixer: sound groups, buses, playlist players and the PlaySound action.
find_package(SDL2 REQUIRED)
find_package(SDL2_mixer CONFIG QUIET)
if(TARGET SDL2_mixer::SDL2_mixer)
  set(QUOR_SDL2_MIXER SDL2_mixer::SDL2_mixer)
else()
  # Some distributions ship SDL2_mixer without a CMake package.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
  set(QUOR_SDL2_MIXER PkgConfig::SDL2_MIXER)
endif()

target_sources(quor_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AudioBus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioClip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlaylistPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlaySoundAction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundGroup.cpp
)
target_link_libraries(quor_engine PUBLIC SDL2::SDL2 ${QUOR_SDL2_MIXER})
