# The live inspector, on Dear ImGui. Debian's libimgui-dev ships the core and the SDL2 platform backend
# in one static library (pkg-config imgui); the SDL_Renderer backend comes as a header only, so
# ImGuiDrawing draws the frames.
find_package(PkgConfig REQUIRED)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

target_sources(quor_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ImGuiDrawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DevOverlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DevOverlayExtensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DevOverlayModel.cpp
)
# Private: nothing outside the engine includes Dear ImGui.
target_link_libraries(quor_engine PRIVATE PkgConfig::IMGUI)
