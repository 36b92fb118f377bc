target_sources(quor_puzzles PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Ball.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BrickLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BricksEscape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CircleImpulse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DoNotPassThroughGround.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EndGlitchSpawner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Letter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleSoundEmit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PushBackColliders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SquaresExplosion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WordController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WordData.cpp
)
