target_sources(quor_scene_flow PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Bootstrap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Calculation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PauseController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveIcon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreamVideo.cpp
)
