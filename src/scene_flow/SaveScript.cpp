/*
 * Registers the state machine handle, state name and Save method by name.
 */
#include "scene_flow/SaveScript.h"

QUOR_REGISTER(SaveScript)
{
    type.Field("myFsm", &SaveScript::myFsm).Field("currentStateName", &SaveScript::currentStateName);
    type.Method("Save", &SaveScript::Save);
}
