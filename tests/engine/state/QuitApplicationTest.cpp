#include <gtest/gtest.h>

#include "HeadlessRun.h"

namespace statetest {
namespace {

// One machine quits a tenth of a second in; another would log half a second in, if the run went on.
constexpr const char* QuitScene = R"({"objects": [
  {"name": "Menu", "components": [{"type": "StateMachine", "machine": {"states": [
    {"name": "Showing", "transitions": {"FINISHED": "Leaving"}, "actions": [{"type": "Wait", "settings": {"time": 0.1}}]},
    {"name": "Leaving", "actions": [{"type": "WriteLog", "settings": {"text": "quitting"}}, {"type": "QuitApplication"}]}]}}]},
  {"name": "Clock", "components": [{"type": "StateMachine", "machine": {"states": [
    {"name": "Ticking", "transitions": {"FINISHED": "Late"}, "actions": [{"type": "Wait", "settings": {"time": 0.5}}]},
    {"name": "Late", "actions": [{"type": "WriteLog", "settings": {"text": "still running"}}]}]}}]}
]})";

TEST(QuitApplication, AQuitFromAMachineEndsAHeadlessReplayRunAfterItsFrameWithExitCodeZero)
{
    const testsupport::HeadlessRun run("quor-state-quit", "Menu", QuitScene,
                                       "2 move 10 10\n3 down 10 10\n4 up 10 10\n200 move 20 20\n");
    EXPECT_EQ(run.Run(), 0);
    // The wait, a float a hair above 0.1 s, ends in frame 8 (7 frames after the start); the run ends
    // with that frame, long before the other machine's half second or the replay's frame 200.
    EXPECT_EQ(run.Log(), "8 info quitting\n");
}

} // namespace
} // namespace statetest
