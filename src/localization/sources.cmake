target_sources(quor_localization PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AchievementTitles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CsvReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LanguageOption.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalizationConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalizationManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Localizer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MappedFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpeechColors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpeechController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextBlock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnicodeText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VoiceGroups.cpp
)
