# Rendering, cameras, post effects, SDL input and the cursor, on SDL2 and SDL2_image.
quor_link_sdl2_companion(image)

target_sources(quor_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Cursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DevicePixelFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawOrder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EarthquakeEffect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventPump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlitchEffect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageDecode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PixelPagesWarmUp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PostEffect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Renderable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderDriverChoice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoftwareFill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoftwareGlitch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoftwareSprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SortingLayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteAsset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Texture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextureAsset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextureCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextureUploads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowPixels.cpp
)
target_link_libraries(quor_engine PUBLIC SDL2::SDL2)
if(EMSCRIPTEN)
  # The page's image decoder; the game links again when it changes.
  target_link_options(quor_engine INTERFACE "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/ImageDecode.js")
  set_property(TARGET quor_engine APPEND PROPERTY INTERFACE_LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/ImageDecode.js)
endif()
