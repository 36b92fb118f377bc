target_sources(quor_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameVocabulary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManager.cpp
)
