target_sources(quor_services PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DesktopAchievements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MobileAchievemements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SteamComponents.cpp
)
