target_sources(quor_localization PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AchievementTitles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LanguageOption.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalizationConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalizationManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Localizer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpeechColors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpeechController.cpp
)
