target_sources(quor_effects PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ShakeActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShakePostEffectCamera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShakePostEffectController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShakePreset.cpp
)
