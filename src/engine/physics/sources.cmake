# The 2D physics on Box2D 2.4 and the 3D trigger volumes.
target_sources(quor_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BoxCollider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoxCollider3D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CircleCollider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Collider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Collider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContactTracker2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Physics2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Physics2DSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Physics3D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PolygonCollider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rigidbody2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shape2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SphereCollider3D.cpp
)

# Debian's libbox2d-dev ships a CMake package with the target box2d::box2d. The target is made global so
# everything that links the engine, in any folder, sees it.
find_package(box2d 2.4 CONFIG REQUIRED)
set_target_properties(box2d::box2d PROPERTIES IMPORTED_GLOBAL TRUE)
target_link_libraries(quor_engine PUBLIC box2d::box2d)
