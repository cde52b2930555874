/*
 * Checks that the minigame table, the player's record and the README agree with one another. The
 * first test walks the rows and confirms that looking one up by kind or by scene leads back to
 * that same row, and that the field name it carries reaches a writable number in the record. The
 * second pins which names the field look-up accepts. The last reads the README from the source
 * tree and searches it for each row's entry and star scores.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/core/reaper_data.h"
#include "game/core/save_codec.h"

namespace murkle {
namespace {

// A file that cannot be opened gives an empty string, which the caller has to check before
// searching it.
std::string ReadReadme() {
    std::ifstream in(std::string(MURKLE_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(MinigameTable, EachRowIsFoundByKindAndSceneAndKeepsItsBestScoreInARecordField) {
    ASSERT_EQ(Minigames().size(), MinigameCount);
    std::set<std::string> names, scenes, fields;
    for (const MinigameRow& row : Minigames()) {
        SCOPED_TRACE(row.name);
        // Addresses are compared, not contents, so both look-ups must return the table's own row
        // and not a copy.
        EXPECT_EQ(&MinigameRowOf(row.kind), &row);
        EXPECT_EQ(FindMinigame(row.scene), &row);
        EXPECT_TRUE(row.stars[0] > 0 && row.stars[0] < row.stars[1] && row.stars[1] < row.stars[2]);
        EXPECT_TRUE(names.insert(row.name).second && scenes.insert(row.scene).second &&
                    fields.insert(row.bestScoreField).second)
            << "names, scenes and best score fields are each a minigame's own";

        // The field the row names is the record's own: writing through it changes that field.
        ReaperData data;
        int32_t* best = Int32Field(data, row.bestScoreField);
        ASSERT_NE(best, nullptr) << row.bestScoreField;
        *best = 4321;
        EXPECT_NE(data, ReaperData{});
        EXPECT_EQ(*Int32Field(static_cast<const ReaperData&>(data), row.bestScoreField), 4321);
    }
    EXPECT_EQ(FindMinigame("MainPetScene"), nullptr);
}

TEST(MinigameTable, OnlyWholeNumberFieldsOfTheRecordAreFoundByName) {
    ReaperData data;
    EXPECT_EQ(Int32Field(data, "miniScoreJump"), &data.miniScoreJump);
    EXPECT_EQ(Int32Field(data, "tutorialStage"), &data.tutorialStage);
    EXPECT_EQ(Int32Field(data, "motivationAmount"), nullptr) << "a float field";
    // The start of a real name such as miniScoreJump is no match: the whole name is needed.
    EXPECT_EQ(Int32Field(data, "miniScore"), nullptr);
    EXPECT_EQ(Int32Field(data, ""), nullptr);
}

// The README's list of minigames describes every row: how to open it and its stars.
TEST(MinigameTable, TheReadmeDescribesEveryMinigame) {
    const std::string readme = ReadReadme();
    ASSERT_FALSE(readme.empty());
    for (const MinigameRow& row : Minigames()) {
        SCOPED_TRACE(row.name);
        const size_t at = readme.find(std::string("(Reap, ") + row.name + ", Play)");
        ASSERT_NE(at, std::string::npos) << "the README's list has no entry for it";
        // The entry up to the next item of the list, its lines joined.
        std::string entry;
        // For the last item find returns npos, and the huge length then simply runs to the end of
        // the text. Runs of spaces shrink to one, so a star list wrapped over two indented lines
        // still matches.
        for (char c : readme.substr(at, readme.find("\n- ", at) - at)) {
            if (c == '\n') c = ' ';
            if (c != ' ' || entry.empty() || entry.back() != ' ') entry += c;
        }
        const std::string stars = "Stars at " + std::to_string(row.stars[0]) + ", " +
                                  std::to_string(row.stars[1]) + " and " +
                                  std::to_string(row.stars[2]);
        EXPECT_NE(entry.find(stars), std::string::npos) << "its entry should say: " << stars;
    }
}

}  // namespace
}  // namespace murkle
