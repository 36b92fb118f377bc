/*
 * Changes three settings of a Wait action, one by binding it to a variable, and checks that Reset
 * drops the binding and restores each default.
 */
#include <gtest/gtest.h>

#include "engine/state/actions/FlowActions.h"

namespace statetest {
namespace {

TEST(StateActionReset, AChangedActionsRegisteredSettingsReturnToTheDefaultsOfItsMemberInitialisers)
{
    engine::Wait wait;
    wait.time.BindVariable("delay");
    wait.realTime = true;
    wait.finishEvent = engine::FsmEvent("DONE");

    wait.Reset();

    EXPECT_FALSE(wait.time.IsBound());
    EXPECT_EQ(wait.time.Get(), 1.0f);
    EXPECT_FALSE(wait.realTime);
    EXPECT_TRUE(wait.finishEvent.IsNone());
}

} // namespace
} // namespace statetest
