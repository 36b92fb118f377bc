target_sources(quor_effects PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AutoDestroy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoStretchSprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraPlacementActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClearScreenBeforeRender.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DebugSpeed.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DisableOnDelay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FPSDisplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GetSpriteBoundsRect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LookPosition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MassFadeOut.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PeriodicMotionActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShakeActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShakePostEffectCamera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShakePostEffectController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShakePreset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SortingLayerActions.cpp
)
