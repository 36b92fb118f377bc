/*
 * Checks an explosion that releases kinematic squares one by one at random moments and switches
 * their parent walls off when its duration of 2.5 s has passed. WallsScene writes the scene,
 * Explosion seeds the random numbers and loads it, and the tests call Explode and then count
 * frames at 60 a second. A square counts as released once its body is no longer kinematic, and the
 * sound requests give a second count. The last test covers the shuffle on its own, without a
 * scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Frames.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/audio/AudioManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzles/SquaresExplosion.h"

namespace puzzletest {
namespace {

using Quor::VantorJam::SquaresExplosion;

// Two walls of kinematic squares, Wall0 and Wall1, `count` squares each, and the explosion.
std::string WallsScene(int count, const std::string& settings = "")
{
    // Two texts grow side by side: the walls with their squares as children, and the flat list of
    // references for `_squares`. Both run through wall 0 first, then wall 1.
    std::string walls;
    std::string squares;
    for (int w = 0; w < 2; ++w) {
        std::string children;
        for (int k = 0; k < count; ++k) {
            const std::string id = "sq" + std::to_string(w) + "_" + std::to_string(k);
            children += std::string(k ? ",\n" : "") + R"({"id": ")" + id + R"(", "name": "Square)" + std::to_string(w) +
                        "_" + std::to_string(k) + R"(", "position": [)" + std::to_string(k - count / 2) + ", " +
                        std::to_string(w) + R"(, 0], "components": [{"type": "BoxCollider2D", "settings": {"size": [0.5, 0.5]}},
                          {"type": "Rigidbody2D", "settings": {"bodyType": "Kinematic"}}]})";
            squares += std::string(squares.empty() ? "" : ", ") + R"({"ref": ")" + id + R"("})";
        }
        walls += R"({"id": "wall)" + std::to_string(w) + R"(", "name": "Wall)" + std::to_string(w) +
                 R"(", "children": [)" + children + "]},\n";
    }
    // `settings` follows directly after the last setting, so a value that is not empty must begin
    // with a comma.
    return R"({"objects": [)" + walls + R"({"name": "Explosion", "components": [{"type": "SquaresExplosion",
        "settings": {"_squares": [)" + squares + R"(], "_squaresParents": [{"ref": "wall0"}, {"ref": "wall1"}])" +
           settings + "}}]}]}";
}

struct Explosion {
    engine::World world;

    bool Load(const std::string& json, std::uint32_t seed)
    {
        // Seeding comes before loading, so numbers drawn while the scene starts also depend on the
        // seed.
        engine::Random::Seed(seed);
        return puzzletest::Load(world, json, "squares.json");
    }
    SquaresExplosion& Component() { return *world.FindObject("Explosion")->GetComponent<SquaresExplosion>(); }
    int Sounds() { return world.GetSystem<engine::AudioManager>().PlayRequests("SquareExplode"); }
    // The squares released by now, by name.
    std::vector<std::string> Released()
    {
        // Names come in the order of `_squares`, not in the order of release. Empty handles are
        // skipped.
        std::vector<std::string> names;
        for (const auto& square : Component()._squares)
            if (const engine::Rigidbody2D* body = square.Get(); body && !body->IsKinematic())
                names.push_back(body->Name());
        return names;
    }
};

TEST(SquaresExplosion, EverySquareIsPushedUpAtARandomMomentAndTheParentsGoOffWhenTheDurationHasPassed)
{
    constexpr int count = 10;
    Explosion run;
    ASSERT_TRUE(run.Load(WallsScene(count), 5));
    run.Component().Explode();
    // 2.5 s at 60 frames a second: the last frame before the parents go off.
    Tick(run.world, 149);
    // 149 frames are about 2.48 s, just short of the duration, and all 20 squares must be free by
    // then.
    EXPECT_EQ(run.Released().size(), 2u * count) << "each square is released within the duration";
    EXPECT_EQ(run.Sounds(), 2 * count);
    EXPECT_TRUE(run.world.FindObject("Wall0"));
    for (const auto& square : run.Component()._squares) {
        const engine::Rigidbody2D* body = square.Get();
        EXPECT_GE(body->GravityScale(), 3.0f);
        EXPECT_LE(body->GravityScale(), 6.0f);
    }
    // Now 151 frames, about 2.52 s, have passed. FindObject no longer returns the walls once they
    // are switched off.
    Tick(run.world, 2);
    EXPECT_FALSE(run.world.FindObject("Wall0")) << "switched off on time";
    EXPECT_FALSE(run.world.FindObject("Wall1"));
}

TEST(SquaresExplosion, OneSeedReleasesTheSquaresInTheSameOrderAtTheSameFrames)
{
    // Each timeline is a list such as "37:Square0_4", the frame at which a square is first seen
    // released and its name. Two runs share a seed and must match entry for entry; the third has
    // another seed and must differ.
    std::vector<std::vector<std::string>> timelines;
    for (const std::uint32_t seed : {11u, 11u, 12u}) {
        Explosion run;
        ASSERT_TRUE(run.Load(WallsScene(6), seed));
        run.Component().Explode();
        std::vector<std::string> timeline;
        std::vector<std::string> before;
        for (int frame = 0; frame < 150; ++frame) {
            std::vector<std::string> now = run.Released();
            // Sorting is required by the binary search in `before` on the next frame, and it also
            // fixes the order of squares released in the same frame.
            std::ranges::sort(now);
            for (const std::string& name : now)
                if (!std::ranges::binary_search(before, name))
                    timeline.push_back(std::to_string(frame) + ":" + name);
            before = now;
            run.world.Tick();
        }
        timelines.push_back(timeline);
    }
    EXPECT_EQ(timelines[0], timelines[1]);
    EXPECT_NE(timelines[0], timelines[2]);
}

TEST(SquaresExplosion, AnEmptySquareEntryIsReportedAndLeftOut)
{
    Explosion run;
    engine::LogCapture log;
    std::string json = WallsScene(1);
    // The text searched for is 13 characters long, so the null goes in right after the opening
    // bracket and becomes entry 0.
    json.replace(json.find(R"("_squares": [)") + 13, 0, "null, ");
    ASSERT_TRUE(run.Load(json, 1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "SquaresExplosion on \"Explosion\": _squares[0] names no Rigidbody2D; it is left out of the explosion"));
    run.Component().Explode();
    // 160 frames are about 2.67 s, past the whole duration. Two walls of one square each give two
    // sounds, so the empty entry adds none.
    Tick(run.world, 160);
    EXPECT_EQ(run.Sounds(), 2);
}

TEST(Randomize, ShufflesInPlaceKeepingEveryEntryAndLeavesShortArraysAlone)
{
    engine::Random::Seed(3);
    for (const std::vector<int>& items : {std::vector<int>{}, std::vector<int>{4}, std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}}) {
        std::vector<int> shuffled = items;
        SquaresExplosion::Randomize(shuffled);
        if (items.size() < 2) {
            EXPECT_EQ(shuffled, items);
        }
        // The entries of `items` are listed in ascending order, so sorting the shuffled copy must
        // give them back. A lost or doubled entry fails here. That the order changed is not
        // asserted, since a shuffle may return the same order.
        std::ranges::sort(shuffled);
        EXPECT_EQ(shuffled, items);
    }
}

} // namespace
} // namespace puzzletest
