#include <gtest/gtest.h>

#include "core/GameVocabulary.h"
#include "engine/TypeRegistry.h"
#include "engine/Value.h"

namespace coretest {
namespace {

using namespace Quor::Framework;

TEST(GameVocabulary, ScenesNameTheValuesAndKeepTheirNumbers)
{
    const engine::EnumInfo* speaker = engine::FindEnum("Speaker");
    ASSERT_NE(speaker, nullptr);
    EXPECT_EQ(*speaker->Find("Character"), 10);
    for (int unused : {7, 8, 9})
        EXPECT_EQ(speaker->NameOf(unused), nullptr) << unused;
    EXPECT_EQ(*engine::FindEnum("AmbiantColor")->Find("None"), -1);
    EXPECT_EQ(*engine::FindEnum("PaintColor")->Find("None"), 0);
    EXPECT_EQ(*engine::FindEnum("FadeType")->Find("TO"), 2);
    EXPECT_EQ(engine::TypeRegistry::KindNamed("Speaker")->enumType, speaker) << "a variable type of its own";
    EXPECT_EQ(Consts::LocalizationFilename, "Localization.csv");
    EXPECT_EQ(Consts::StateActionCategory, "Vantor");
}

} // namespace
} // namespace coretest
