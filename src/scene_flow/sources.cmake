target_sources(quor_framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Bootstrap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PauseController.cpp
)
