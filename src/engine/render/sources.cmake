# Rendering, cameras, post effects, SDL input and the cursor, on SDL2 and SDL2_image.
find_package(SDL2 REQUIRED)
find_package(SDL2_image QUIET)
if(TARGET SDL2_image::SDL2_image)
  set(QUOR_SDL2_IMAGE SDL2_image::SDL2_image)
else()
  # Some distributions ship SDL2_image without a CMake package.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
  set(QUOR_SDL2_IMAGE PkgConfig::SDL2_IMAGE)
endif()

target_sources(quor_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Cursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EarthquakeEffect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventPump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlitchEffect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PostEffect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Renderable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SortingLayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteAsset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Texture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextureCache.cpp
)
target_link_libraries(quor_engine PUBLIC SDL2::SDL2 ${QUOR_SDL2_IMAGE})
