/*
 * Feeds descriptions of a machine to RenderDriverChoice::For and compares its choice of software
 * drawing with a table. The machines are plain values, so the result does not depend on where the
 * test runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RenderDriverChoice.h"

namespace rendertest {
namespace {

using engine::RenderDriverChoice;

struct Case {
    std::string name;
    RenderDriverChoice::Machine machine;
    bool software;
};

TEST(RenderDriverChoice, AnX11WindowDrawsInSoftwareExactlyWhereGLCouldOnlyDrawOnTheProcessor)
{
    // Fields left out keep Machine's defaults, so the first row relies on a device counting as
    // reachable. The fourth row differs from the second just in the player's choice, which wins
    // over the missing device.
    const Case cases[] = {
        {"a graphics device", {.videoDriver = "x11"}, false},
        {"no graphics device", {.videoDriver = "x11", .graphicsDeviceReachable = false}, true},
        {"Mesa told to draw in software", {.videoDriver = "x11", .glForcedToSoftware = true}, true},
        {"the player's renderer", {.videoDriver = "x11", .playerChoseRenderer = true, .graphicsDeviceReachable = false},
         false},
        // SDL's software renderer draws a Wayland window through a GL texture all the same.
        {"Wayland without a device", {.videoDriver = "wayland", .graphicsDeviceReachable = false}, false},
        {"no video driver", {.videoDriver = "", .glForcedToSoftware = true}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RenderDriverChoice::For(c.machine).software, c.software) << c.name;
}

} // namespace
} // namespace rendertest
