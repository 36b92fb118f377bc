find_package(SQLite3 REQUIRED)
target_sources(quor_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BrowserStorage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PersistentStore.cpp
)
target_link_libraries(quor_engine PUBLIC SQLite::SQLite3 SDL2::SDL2)
if(EMSCRIPTEN)
  target_link_options(quor_engine INTERFACE -lidbfs.js "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/BrowserStorage.js")
endif()
