// Days to each rank for a player who visits once a day (tests/support/ladder_walk.h): the
// income and rewards the game gives, five collected minigame runs a visit at three, two or one
// stars each. Prints a table in Markdown; a rank never claimed shows "-".
#include <cstdio>
#include <string>
#include <vector>

#include "content/content.h"
#include "tests/support/ladder_walk.h"

int main() {
    using murkle::testing::LadderPlayer;
    using murkle::testing::LadderResult;
    murkle::content::RegisterData();
    const int stars[] = {3, 2, 1};
    std::vector<LadderResult> walks;
    for (int s : stars) {
        LadderPlayer player;
        player.starsPerRun = s;
        walks.push_back(murkle::testing::WalkTheLadder(player));
    }
    std::printf(
        "| Rank quest | 3 stars a run | 2 stars a run | 1 star a run |\n|---|---|---|---|\n");
    for (size_t i = 0; i < walks[0].rankNames.size(); ++i) {
        std::printf("| %s |", walks[0].rankNames[i].c_str());
        for (const LadderResult& walk : walks) {
            if (walk.claimedOnDay[i] > 0)
                std::printf(" %d |", walk.claimedOnDay[i]);
            else
                std::printf(" - |");
        }
        std::printf("\n");
    }
    std::printf("| daily quests claimed |");
    for (const LadderResult& walk : walks)
        std::printf(" %d in %d days |", walk.dailyClaimed, walk.days);
    std::printf("\n\n");
    for (size_t w = 0; w < walks.size(); ++w) {
        const LadderResult& walk = walks[w];
        std::printf("%d stars a run: %s\n", stars[w],
                    walk.stuck.empty() ? "every rank claimed" : walk.stuck.c_str());
        std::printf("  never on offer (%zu):", walk.neverOffered.size());
        for (const std::string& key : walk.neverOffered)
            std::printf(" %s", key.c_str());
        std::printf("\n  on offer, never bought (%zu)\n", walk.neverOwned.size());
    }
    return 0;
}
