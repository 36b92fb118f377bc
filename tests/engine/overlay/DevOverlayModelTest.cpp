#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/overlay/DevOverlayModel.h"

namespace inspectortest {
namespace {

using engine::Value;

// A component with a setting of each kind the inspector edits, and one it only shows.
class TestGauge : public engine::Component {
    QUOR_OBJECT(TestGauge, engine::Component)

public:
    bool _lit = false;
    int _needles = 1;
    float _pressure = 0.5f;
    std::string _label = "gauge";
    engine::Vector2 _offset;
};

QUOR_REGISTER(TestGauge)
{
    type.Field("_lit", &TestGauge::_lit)
        .Field("_needles", &TestGauge::_needles)
        .Field("_pressure", &TestGauge::_pressure)
        .Field("_label", &TestGauge::_label)
        .Field("_offset", &TestGauge::_offset);
}

TEST(DevOverlayModel, EditingASettingWritesTheComponentThroughItsRegistration)
{
    engine::World world;
    auto& gauge = world.CreateObject("Boiler").AddComponent<TestGauge>();

    EXPECT_TRUE(engine::EditSetting(gauge, "_lit", Value(true)));
    EXPECT_TRUE(engine::EditSetting(gauge, "_needles", Value(3)));
    EXPECT_TRUE(engine::EditSetting(gauge, "_pressure", Value(2.25f)));
    EXPECT_TRUE(engine::EditSetting(gauge, "_label", Value("steam")));

    EXPECT_TRUE(gauge._lit);
    EXPECT_EQ(gauge._needles, 3);
    EXPECT_FLOAT_EQ(gauge._pressure, 2.25f);
    EXPECT_EQ(gauge._label, "steam");
    // A whole number typed for a number is taken as that number.
    EXPECT_TRUE(engine::EditSetting(gauge, "_pressure", Value(4)));
    EXPECT_FLOAT_EQ(gauge._pressure, 4.0f);
}

TEST(DevOverlayModel, AnEditThatDoesNotFitTheSettingWritesNothing)
{
    engine::World world;
    auto& gauge = world.CreateObject("Boiler").AddComponent<TestGauge>();
    struct Case {
        const char* field;
        Value value;
    };
    const Case cases[] = {
        {"_needles", Value(2.5f)},             // a number is not a whole number
        {"_lit", Value(1)},                    // nor a boolean
        {"_label", Value(7)},                  // nor a text
        {"_offset", Value(engine::Vector2{1, 2})}, // shown only
        {"_missing", Value(1)},                // no such setting
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_FALSE(engine::EditSetting(gauge, c.field, c.value));
    }
    EXPECT_FALSE(gauge._lit);
    EXPECT_EQ(gauge._needles, 1);
    EXPECT_EQ(gauge._label, "gauge");
    EXPECT_EQ(gauge._offset.x, 0.0f);
}

} // namespace
} // namespace inspectortest
