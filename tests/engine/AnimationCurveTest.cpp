/*
 * Tests how AnimationCurve is evaluated between, before and after its keys, and how a scene file
 * fills one. A small component with a curve field is registered so that scene text can set it by
 * name. The evaluation tests build curves in code; the loading tests compare the parsed curve with
 * one built that way, or compare the full error text for a bad one.
 */
#include <gtest/gtest.h>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace enginetest {

// A component with a curve setting, as a scene file fills it.
class CurveHolder final : public engine::Component {
    QUOR_OBJECT(CurveHolder, engine::Component)

public:
    engine::AnimationCurve _curve;
};

// The string is the key under "settings" in the scene texts below and also appears in the paths of
// the expected errors, so renaming it means changing those too.
QUOR_REGISTER(CurveHolder) { type.Field("_curve", &CurveHolder::_curve); }

namespace {

using engine::AnimationCurve;

TEST(AnimationCurve, PointsAreJoinedByStraightLinesAndHeldBeyondTheEnds)
{
    const AnimationCurve curve = AnimationCurve::Linear({{0, 0}, {1, 2}, {3, 0}});
    // At 0.25 the rise from 0 to 2 gives 0.25 * 2 = 0.5; at 2, halfway down from 2 to 0, it gives
    // 1. The second segment is two units long, which would show up slopes that are not scaled by
    // the length of their segment.
    const std::pair<float, float> samples[] = {{-1, 0}, {0, 0}, {0.25f, 0.5f}, {1, 2}, {2, 1}, {2.5f, 0.5f}, {3, 0}, {9, 0}};
    for (const auto& [time, value] : samples)
        EXPECT_NEAR(curve.Evaluate(time), value, 1e-5f) << "at " << time;
}

TEST(AnimationCurve, SlopesShapeTheSegmentBetweenKeys)
{
    // Flat at both ends: the classic ease in and out, through the middle at the half-way value.
    const AnimationCurve ease({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    // With flat ends the curve is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, where a
    // line would give 0.25.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f) << "it starts slower than a line";
    EXPECT_TRUE(AnimationCurve().Empty());
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f) << "no keys: 0 everywhere";
    EXPECT_EQ(AnimationCurve({{2, 7, 0, 0}}).Evaluate(-3.0f), 7.0f) << "one key: its value everywhere";
}

TEST(AnimationCurve, AScenePutsBothFormsIntoASetting)
{
    engine::World world;
    const char* scene = R"({"objects": [
        {"name": "Points", "components": [{"type": "CurveHolder", "settings": {"_curve": [[0, 0], [2, 1]]}}]},
        {"name": "Slopes", "components": [{"type": "CurveHolder", "settings": {"_curve": [[0, 0, 0, 0], [1, 1, 0, 0]]}}]},
        {"name": "Empty", "components": [{"type": "CurveHolder", "settings": {"_curve": []}}]}]})";
    ASSERT_NE(world.Scenes().LoadSceneFromText(scene, "curves.json", engine::LoadSceneMode::Single), nullptr);
    // Keys of two numbers mean straight lines, so the result must equal Linear, slopes included.
    // Keys of four also give the slopes in and out, and an empty array is a valid curve without
    // keys.
    EXPECT_EQ(world.FindObject("Points")->GetComponent<CurveHolder>()->_curve, AnimationCurve::Linear({{0, 0}, {2, 1}}));
    EXPECT_EQ(world.FindObject("Slopes")->GetComponent<CurveHolder>()->_curve, AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}));
    EXPECT_TRUE(world.FindObject("Empty")->GetComponent<CurveHolder>()->_curve.Empty());
}

TEST(AnimationCurve, ABadCurveNamesTheFileAndTheKey)
{
    // A value that is not an array is blamed on the setting itself, a bad key on its index. In the
    // second case each key would be fine alone, but the two forms may not be mixed, so the key
    // that departs from the first is named.
    const std::pair<const char*, const char*> cases[] = {
        {R"(0.5)", "curves.json: objects[0].components[0].settings._curve: expected an array of keys, each [time, value] or "
                   "each [time, value, inTangent, outTangent]"},
        {R"([[0, 0], [1, 1, 0, 0]])", "curves.json: objects[0].components[0].settings._curve[1]: expected an array of keys, "
                                      "each [time, value] or each [time, value, inTangent, outTangent]"},
        {R"([[0, 0, 1]])", "curves.json: objects[0].components[0].settings._curve[0]: expected an array of keys, each "
                           "[time, value] or each [time, value, inTangent, outTangent]"},
        {R"([[0, 0], [1, "x"]])", "curves.json: objects[0].components[0].settings._curve[1]: expected an array of keys, "
                                  "each [time, value] or each [time, value, inTangent, outTangent]"},
        {R"([[1, 0], [0.5, 1]])", "curves.json: objects[0].components[0].settings._curve[1]: key at time 0.5 comes after "
                                  "one at time 1: write the keys in time order"},
    };
    for (const auto& [curve, error] : cases) {
        // The curve text is pasted in unquoted, so a case can put any JSON value there, such as
        // the bare 0.5.
        const std::string scene =
            std::string(R"({"objects": [{"components": [{"type": "CurveHolder", "settings": {"_curve": )") + curve + "}}]}]}";
        // Parsing alone reports the error, without a world, and gives no blueprint, so a bad curve
        // never yields a partly filled scene.
        const engine::SceneFileResult result = engine::ParseSceneText(scene, "curves.json");
        EXPECT_EQ(result.blueprint, nullptr) << curve;
        EXPECT_EQ(result.error, error);
    }
}

} // namespace
} // namespace enginetest
