target_sources(quor_interaction PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CameraData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CursorOver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DragSession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Hotspot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InteractableObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InteractionController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InteractionOverlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InteractionVocabulary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MobileInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Pickable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PickableDrawOrder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StandaloneInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TriggerEvent.cpp
)
