# The user interface: screen-space canvases, placement, groups, images, text, controls and the
# event system that gives them the pointer.
target_sources(quor_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UICanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIRect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIGraphic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIRawImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UISelectable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UICall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIToggle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UISlider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIScrollbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UITrack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIDropdown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIRaycaster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIEventSystem.cpp
)
