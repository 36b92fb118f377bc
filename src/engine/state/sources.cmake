target_sources(quor_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StateAction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StateMachine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StateMachineFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actions/ApplicationActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actions/FlowActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actions/ObjectActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actions/TransformActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actions/VariableActions.cpp
)
