/*
 * Ties each interaction enumerator's name to its number through QUOR_ENUM; the lists repeat the
 * enum declarations by hand, so a value added there needs its pair here.
 */
#include "interaction/InteractionVocabulary.h"

#include "engine/Value.h"

QUOR_ENUM(Quor::Framework::MouseStates, {"Invisible", 0}, {"Unavailable", 1}, {"Idle", 2}, {"Interactable", 3},
          {"Hand", 4}, {"HandTake", 5}, {"HandTakeOver", 6}, {"End", 7})
QUOR_ENUM(Quor::Framework::CursorState, {"Default", 0}, {"Locked", 1}, {"Unavailable", 2}, {"Unlocked", 3})
QUOR_ENUM(Quor::Framework::InputInteractions, {"Click", 0}, {"Drag", 1}, {"Drop", 2})
QUOR_ENUM(Quor::Framework::Constraint, {"None", 0}, {"X_Locked", 1}, {"Y_Locked", 2})
QUOR_ENUM(Quor::Framework::DragMode, {"Translation", 0}, {"Rotation", 1}, {"EventOnly", 2})
