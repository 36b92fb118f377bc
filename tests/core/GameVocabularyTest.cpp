/*
 * Checks that the enums used by scene files are registered under the expected names and numbers,
 * and that two ways of reading a speaker from text agree.
 */
#include <gtest/gtest.h>

#include "core/GameVocabulary.h"
#include "engine/TypeRegistry.h"
#include "engine/Value.h"
#include "string_table/TableReader.h"
#include "utilities/EnumHelpers.h"

namespace coretest {
namespace {

using namespace Quor::Framework;

TEST(GameVocabulary, ScenesNameTheValuesAndKeepTheirNumbers)
{
    const engine::EnumInfo* speaker = engine::FindEnum("Speaker");
    ASSERT_NE(speaker, nullptr);
    EXPECT_EQ(*speaker->Find("Character"), 10);
    // A gap in the numbering that must stay unnamed: reading "8" as None in the next test depends
    // on it.
    for (int unused : {7, 8, 9})
        EXPECT_EQ(speaker->NameOf(unused), nullptr) << unused;
    EXPECT_EQ(*engine::FindEnum("AmbiantColor")->Find("None"), -1);
    EXPECT_EQ(*engine::FindEnum("PaintColor")->Find("None"), 0);
    EXPECT_EQ(*engine::FindEnum("FadeType")->Find("TO"), 2);
    EXPECT_EQ(engine::TypeRegistry::KindNamed("Speaker")->enumType, speaker) << "a variable type of its own";
    EXPECT_EQ(Consts::LocalizationFilename, "Localization.csv");
    EXPECT_EQ(Consts::StateActionCategory, "Vantor");
}

// The string table's reader names speakers from SpeakerNames alone; scene files and state machines
// read them through the registration. The same text names the same speaker both ways.
TEST(GameVocabulary, TheStringTableReadsASpeakerAsItsRegistrationDoes)
{
    for (const char* text : {"Narrator", "narrator", "VUZEDAD", " glitch ", "\tFrench\r\n", "10", "+4", " 11 ",
                             "0", "None", "8", "-1", "99999999999", "Gardener", "Narr ator", "\xC2\xA0Narrator",
                             "4x", "+", "", " \t "}) {
        Speaker registered = Speaker::Narrator;
        const bool parsed = EnumHelpers::TryParse(text, true, registered);
        // Parsing alone is not enough, since a number may belong to no named value, so the name is
        // looked up as well: "10" gives Character, while "8" has no name and ends as None.
        const Speaker expected = parsed && NameOf(registered) ? registered : Speaker::None;
        EXPECT_EQ(TableReader::ParseSpeaker(text), expected) << text;
    }
}

} // namespace
} // namespace coretest
