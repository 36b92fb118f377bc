target_sources(quor_utilities PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FloatExtension.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringExtension.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UISetExtensions.cpp
)
