target_sources(quor_puzzles PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Ball.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BrickLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BricksEscape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CircleImpulse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DoNotPassThroughGround.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PushBackColliders.cpp
)
