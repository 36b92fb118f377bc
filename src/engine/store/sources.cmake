find_package(SQLite3 REQUIRED)
target_sources(quor_engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PersistentStore.cpp)
target_link_libraries(quor_engine PUBLIC SQLite::SQLite3 SDL2::SDL2)
