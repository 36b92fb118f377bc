/*
 * Moves flags between state machine variables and the PersistentStore. Both actions share the same
 * helpers: LengthsError compares the two list sizes, ErrorCheck returns its message, and Pairs
 * logs it on entry and limits the loop to the shorter list.
 */
#include "actions/PrefsActions.h"

#include <algorithm>

#include "actions/ActionPlace.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/state/StateMachine.h"
#include "engine/store/PersistentStore.h"

namespace Quor::Framework {

namespace {

// Three keys and two values give a message, and so do two keys and three values; an empty string
// means the sizes agree.
std::string LengthsError(const engine::BindableList& keys, const engine::BindableList& other, const char* otherName)
{
    if (keys.Size() == other.Size())
        return {};
    return "keys has " + std::to_string(keys.Size()) + " entries and " + otherName + " " +
           std::to_string(other.Size()) + "; they are read in pairs, and a key without a partner is skipped";
}

// How many pairs to go through; a mismatch is reported once per action.
std::size_t Pairs(const engine::StateAction& action, const engine::BindableList& keys, const engine::BindableList& other,
                  const char* otherName, bool& reported)
{
    // The flag belongs to the action, so entering the state again does not repeat the error,
    // though the sizes are compared each time.
    if (const std::string error = LengthsError(keys, other, otherName); !error.empty() && !reported) {
        reported = true;
        engine::Log::Error(ActionPlace(action) + ": " + error);
    }
    return std::min(keys.Size(), other.Size());
}

engine::PersistentStore& Store() { return engine::World::Current().GetSystem<engine::PersistentStore>(); }

} // namespace

QUOR_REGISTER(PrefsGetBool) { type.Field("keys", &PrefsGetBool::keys).Field("variables", &PrefsGetBool::variables); }

std::string PrefsGetBool::ErrorCheck() { return LengthsError(keys, variables, "variables"); }

void PrefsGetBool::OnEnter()
{
    const std::size_t pairs = Pairs(*this, keys, variables, "variables", _reportedLengths);
    for (std::size_t i = 0; i < pairs; ++i) {
        if (keys[i].IsNone())
            continue;
        engine::FsmValue<bool>& variable = variables[i];
        // The variable's own value serves as the default, which is how a key never stored leaves
        // it alone: true goes in as 1, comes back as 1 and is set to true again. A variable that
        // is none defaults to 0.
        const int current = !variable.IsNone() && variable.Get() ? 1 : 0;
        variable.Set(Store().GetInt(keys[i].Get(), current) != 0);
    }
    Finish();
}

QUOR_REGISTER(PrefsSetBool) { type.Field("keys", &PrefsSetBool::keys).Field("values", &PrefsSetBool::values); }

std::string PrefsSetBool::ErrorCheck() { return LengthsError(keys, values, "values"); }

void PrefsSetBool::OnEnter()
{
    const std::size_t pairs = Pairs(*this, keys, values, "values", _reportedLengths);
    // Pairs are written in list order, so when a key is listed twice the later value is the one
    // that stays.
    for (std::size_t i = 0; i < pairs; ++i)
        if (!keys[i].IsNone())
            Store().SetInt(keys[i].Get(), !values[i].IsNone() && values[i].Get() ? 1 : 0);
    Finish();
}

} // namespace Quor::Framework
