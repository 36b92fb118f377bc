target_sources(quor_effects PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CameraEffectFadeActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShakeActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShakePostEffectCamera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShakePostEffectController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShakePreset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteFadeActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteFadingController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimedFadeActions.cpp
)
