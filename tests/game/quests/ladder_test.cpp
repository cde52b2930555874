// The whole rank ladder walked by a returning player who visits once a day (see
// tests/support/ladder_walk.h): every rank quest is reached and claimed, rank 3 of a method
// after its rank 2, every item is offered in the end, and the daily quests keep coming.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "tests/support/ladder_walk.h"

namespace murkle {
namespace {

using murkle::testing::LadderPlayer;
using murkle::testing::LadderResult;
using murkle::testing::WalkTheLadder;

int32_t Day(const LadderResult& walk, const std::string& rank) {
    for (size_t i = 0; i < walk.rankNames.size(); ++i)
        if (walk.rankNames[i] == rank) return walk.claimedOnDay[i];
    ADD_FAILURE() << "no rank " << rank;
    return 0;
}

TEST(Ladder, AOnceADayPlayerClimbsEveryRank) {
    struct Case {
        const char* player;
        int32_t stars;
    };
    content::RegisterData();
    for (const Case c : {Case{"three stars a run", 3}, Case{"two stars a run", 2}}) {
        SCOPED_TRACE(c.player);
        LadderPlayer player;
        player.starsPerRun = c.stars;
        const LadderResult walk = WalkTheLadder(player);
        ASSERT_EQ(walk.rankNames.size(), 20u);
        EXPECT_EQ(walk.stuck, "");
        for (size_t i = 0; i < walk.rankNames.size(); ++i)
            EXPECT_GT(walk.claimedOnDay[i], 0) << walk.rankNames[i] << " was never claimed";
        for (const char* method :
             {"Neutral", "Chase", "Force", "Guide", "Trap", "Discipline", "Lure"}) {
            const std::string m = method;
            const int32_t two = Day(walk, m + " Rank 2"), three = Day(walk, m + " Rank 3");
            EXPECT_LE(two, three) << m;
            if (m != "Neutral") {
                EXPECT_LE(Day(walk, m + " Rank 1"), two) << m;
            }
        }
        // Every item of the catalogue is offered by the end.
        EXPECT_EQ(walk.neverOffered, std::vector<std::string>{});
        // Far more daily quests than the first three: they renew day by day.
        EXPECT_GT(walk.dailyClaimed, 2 * walk.days);
    }
}

}  // namespace
}  // namespace murkle
