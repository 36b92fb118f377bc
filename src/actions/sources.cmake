target_sources(quor_actions PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AchievementActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BranchActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CursorActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InteractableActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalizationActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefsActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkippedRequest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpeechActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VectorActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WaitActions.cpp
)
