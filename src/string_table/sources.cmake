target_sources(quor_string_table PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CsvReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnumText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MappedFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextBlock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnicodeText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VoiceGroups.cpp
)
