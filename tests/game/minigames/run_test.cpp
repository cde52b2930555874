// What every minigame shares, seen through the collapse scene: stars at their thresholds, the
// results screen's collect allowance and its countdown, collecting (with the advert's
// doubling and the quests it reports), retry, the return to the main scene, pause and help,
// score labels and coins.
#include "content/pet.h"
#include "game/catalogues/catalogues.h"
#include "game/pet/pet.h"
#include "game/session/session.h"
#include "tests/game/minigames/minigame_fixture.h"

namespace murkle {
namespace {

using testing::CollapseScene;

// StarsFor counts a star from the mark itself, the marks being 600, 1200 and 1800, while an icon
// needs a score strictly above its mark. A score of 1800 therefore gives three stars with the
// third icon still dark, and 1801 lights it. The first bar fills over 0 to 600 and the second over
// 600 to 1200, so 601 leaves the second at 1/600. Both stay at 1 beyond their ends.
TEST_F(CollapseScene, AScoreEqualToAMarkEarnsTheStarWhileItsIconLightsOnlyAbove) {
    const struct {
        int score, stars;
        bool lit1, lit2, lit3;
        float bar1, bar2;
    } cases[] = {
        {0, 0, false, false, false, 0.0f, 0.0f},   {599, 0, false, false, false, 599 / 600.0f, 0},
        {600, 1, false, false, false, 1.0f, 0.0f}, {601, 1, true, false, false, 1.0f, 1 / 600.0f},
        {1200, 2, true, false, false, 1.0f, 1.0f}, {1800, 3, true, true, false, 1.0f, 1.0f},
        {1801, 3, true, true, true, 1.0f, 1.0f},
    };
    StarProgressUpdate* bar = control->starBarUpdate.get();
    ASSERT_NE(bar, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(control->StarsFor(c.score), c.stars);
        bar->StarFill(c.score);
        EXPECT_EQ(bar->starImage1->activeSelf(), c.lit1);
        EXPECT_EQ(bar->starImage2->activeSelf(), c.lit2);
        EXPECT_EQ(bar->starImage3->activeSelf(), c.lit3);
        EXPECT_NEAR(bar->starOne->value(), c.bar1, 1e-5f);
        EXPECT_NEAR(bar->starTwo->value(), c.bar2, 1e-5f);
    }
}

// Coins may come from stars or from the board, and either is enough. A score of 700 is one star,
// so ten coins; a score of 0 with two coins found also qualifies. The third row has coins but all
// five collections are used, and the fourth has collections left but earned nothing. The label
// counts what is left, so 4 used reads 1/5.
TEST_F(CollapseScene, TheCollectButtonNeedsCoinsAndACollectionLeft) {
    const struct {
        int used, score, found;
        bool usable;
        const char* label;
    } cases[] = {{0, 700, 0, true, "Collect 5/5"},
                 {4, 0, 2, true, "Collect 1/5"},
                 {5, 1300, 3, false, "Collect 0/5"},
                 {0, 10, 0, false, "Collect 5/5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.used);
        control->ResetGame();
        Step();
        // The allowance, score and coins are set after the reset and before EndRun, because the
        // reset starts a new run and the results are worked out from these values when the run
        // ends.
        gc->murkleData.collectMinigameCount = c.used;
        control->currScore = c.score;
        control->coinsCollected = c.found;
        EndRun();
        // An unusable button stays on screen and only stops being interactable, so visibility and
        // usability are checked apart.
        EXPECT_TRUE(results->collectButton->gameObject().activeSelf());
        EXPECT_EQ(results->collectButton->interactable, c.usable);
        EXPECT_EQ(results->collectText->text, c.label);
    }
}

// A score of 1250 is two stars, worth 20 coins, and the 3 found make 23. The advert doubles both
// parts, to 40 + 6. The two rounds share one visit and one set of quests, so some totals at the
// end span both.
TEST_F(CollapseScene, CollectingPaysTenPerStarPlusCoinsFoundAndReportsTheQuests) {
    // Three daily quests that watch what collecting reports.
    QuestsManager& quests = QuestsManager::Instance();
    quests.dailyQuests.clear();
    // The order of these goals matters: the checks below read daily quest 0 as Souls, 1 as TryGame
    // and 2 as CollectStars.
    for (QGoal goal : {QGoal::Souls, QGoal::TryGame, QGoal::CollectStars}) {
        Quest q("Watch", 1);
        q.QuestStatus = QStatus::Active;
        q.questGoals->push_back({goal, "", 1000.0f, 0.0f, false});
        quests.dailyQuests.push_back(q);
    }
    const struct {
        bool advert;
        int souls, starCoins;
    } cases[] = {{false, 20 + 3, 20}, {true, 40 + 6, 40}};
    int collections = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.advert);
        control->ResetGame();
        Step();
        // Clearing the used count each round makes it 1 after either collection, while
        // collectedCount is left alone by the reset and climbs to 1 and then 2.
        gc->murkleData.collectMinigameCount = 0;
        const int before = gc->murkleData.currencySouls;
        // The quest's value carries over from the first round, so each round is measured as a rise
        // from this reading: 20 without the advert, 40 with it.
        const float soulsQuest = (*quests.dailyQuests[0].questGoals)[0].goalCurrentValue;
        control->currScore = 1250;  // two stars
        control->coinsCollected = 3;
        EndRun();
        EXPECT_EQ(results->coinText->text, "20 + 3 Found");
        Press("Collect");
        EXPECT_EQ(results->collectPanelCollectButtonText->text, "Collect 23 Coins");
        if (c.advert) {
            // The fixture fixes every advert's result as Finished, so watching one here ends in
            // the doubling without a real advert being shown.
            Press("WatchAd");
            Step();
            EXPECT_EQ(results->coinText->text, "40 + 6");
            EXPECT_EQ(results->collectPanelCollectButtonText->text, "Collect 46 Coins");
            EXPECT_FALSE(results->adButton->activeSelf());
        }
        Press("CollectCoins");
        ++collections;
        // The souls are credited at once, before the count-up has played. Only the currency label
        // lags behind, which is why it is read after the 3.5 seconds below.
        EXPECT_EQ(gc->murkleData.currencySouls, before + c.souls);
        EXPECT_EQ(gc->murkleData.collectMinigameCount, 1);
        EXPECT_EQ(results->collectedCount, collections) << "retries keep the visit's collections";
        EXPECT_FALSE(results->collectButton->gameObject().activeSelf());
        EXPECT_FLOAT_EQ((*quests.dailyQuests[0].questGoals)[0].goalCurrentValue - soulsQuest,
                        static_cast<float>(c.starCoins))
            << "the Souls quest counts the coins for stars, not those found";
        Run(3.5f);  // the count-up plays out
        EXPECT_EQ(results->soulsCurrency->text, std::to_string(before + c.souls));
        EXPECT_FALSE(results->currencyBar->gameObject().activeSelf());
    }
    // TryGame rises by one per collection, giving 2. CollectStars rises by the stars earned, two
    // in each round, giving 4: the advert doubles coins but not stars.
    EXPECT_FLOAT_EQ((*quests.dailyQuests[1].questGoals)[0].goalCurrentValue, 2.0f);
    EXPECT_FLOAT_EQ((*quests.dailyQuests[2].questGoals)[0].goalCurrentValue, 4.0f);
}

TEST_F(CollapseScene, AtTheTopOfTheRangeCollectingKeepsTheMostAndTheAdvertIsOfferedOnce) {
    for (bool advert : {false, true}) {
        SCOPED_TRACE(advert);
        control->ResetGame();
        Step();
        gc->murkleData.collectMinigameCount = 0;
        // This balance is 80 below the largest 32-bit signed value. The plain reward is 30 + 60 =
        // 90 and the doubled one 180, so both rounds would overflow and must stop at 2147483647
        // instead of wrapping to a negative number.
        gc->murkleData.currencySouls = 2'147'483'567;
        control->currScore = 1850;  // three stars: 30 coins
        control->coinsCollected = 60;
        EndRun();
        Press("Collect");
        if (advert) {
            Press("WatchAd");
            Step();
            EXPECT_EQ(results->collectPanelCollectButtonText->text, "Collect 180 Coins");
            // Leaving the panel and coming back does not offer the doubling again.
            results->CloseCollectPanel();
            Step();
            Press("Collect");
            EXPECT_FALSE(results->adButton->activeSelf());
            EXPECT_EQ(results->collectPanelCollectButtonText->text, "Collect 180 Coins");
        }
        Press("CollectCoins");
        EXPECT_EQ(gc->murkleData.currencySouls, 2'147'483'647);
        Run(3.5f);
        // The animated label has to respect the same limit as the stored balance, so the count-up
        // is run to its end and its final text checked too.
        EXPECT_EQ(results->soulsCurrency->text, "2147483647");
    }
}

TEST_F(CollapseScene, TheAllowanceCountsDownAndGivesACollectionBackAfterTwoHours) {
    // Starting from four used, the collection below takes the last one, which gives the countdown
    // something to restore.
    gc->murkleData.collectMinigameCount = 4;
    control->currScore = 700;
    EndRun();
    Press("Collect");
    Press("CollectCoins");
    EXPECT_EQ(gc->murkleData.collectMinigameCount, 5);
    EXPECT_LT((clock->Now() - gc->murkleData.timeAtCollectMinigame).TotalSeconds(), 0.1)
        << "the countdown restarts";
    control->ResetGame();  // back to the results with the allowance shown
    Step();
    control->currScore = 700;
    EndRun();
    auto* allowance = results->gameObject().GetComponentInChildren<EnergyUpdate>();
    ASSERT_NE(allowance, nullptr);
    Step();
    EXPECT_EQ(allowance->timeTillEnergy->text, "+1 = 01:59:59");
    // The last icon is empty once all five collections are used and full again when one is left,
    // so it shows the change from 5 used to 4 by itself.
    EXPECT_EQ(allowance->icons[4]->picture, allowance->energyEmpty);
    // One minute past the two hours gives back exactly one collection, not the whole allowance.
    // The results are already open, so the button must become usable again on the next frame
    // without the run ending anew.
    clock->Advance(engine::TimeSpan::FromMinutes(121));
    Step();
    EXPECT_EQ(gc->murkleData.collectMinigameCount, 4);
    EXPECT_EQ(allowance->icons[4]->picture, allowance->energyFull);
    EXPECT_TRUE(results->collectButton->interactable);

    using engine::TimeSpan;
    // The label shows two hours less the elapsed time less one second, held between 00:00:00 and
    // 01:59:59. For 61 minutes 5 seconds, 58:55 remains and 00:58:54 is shown. The full two hours
    // would give minus one second and stops at zero; a negative elapsed time, as when the clock is
    // set back, does not lengthen the wait.
    const struct {
        TimeSpan elapsed;
        const char* label;
    } labels[] = {{TimeSpan(0), "+1 = 01:59:59"},
                  {TimeSpan::FromMinutes(61) + TimeSpan::FromSeconds(5), "+1 = 00:58:54"},
                  {TimeSpan::FromMinutes(120), "+1 = 00:00:00"},
                  {TimeSpan::FromMinutes(-30), "+1 = 01:59:59"}};
    for (const auto& l : labels)
        EXPECT_EQ(EnergyUpdate::CountdownLabel(l.elapsed), l.label);
}

TEST_F(CollapseScene, GoingBackHandsTheCollectionsToTheControllerAndLoadsTheMainScene) {
    control->currScore = 700;
    EndRun();
    Press("Collect");
    Press("CollectCoins");
    Press("BackToMain");
    // Press expects the control to accept the press, so this one does reach the button and has to
    // be ignored by what lies behind it.
    Press("BackToMain");  // a second press is ignored
    Run(1.1f);
    // The controller is read after the scene change, so this relies on it outliving the scene it
    // was created in. The value is 1 for the single collection made.
    EXPECT_EQ(gc->minigameMotivationIncrease, 1);
    EXPECT_EQ(world->activeScene(), "MainPetScene");
}

TEST_F(CollapseScene, PauseResumeGiveUpAndTheBackKey) {
    auto* buttons = world->FindObjectOfType<ButtonToGameScript>(true);
    Press("Pause");
    EXPECT_TRUE(buttons->paused);
    EXPECT_TRUE(buttons->pausePanel->activeSelf());
    Press("Resume");
    EXPECT_FALSE(buttons->paused);
    // The back key toggles: it opens the pause when the game runs and closes it when paused.
    buttons->BackKey();
    EXPECT_TRUE(buttons->paused);
    buttons->BackKey();
    EXPECT_FALSE(buttons->paused);
    Press("Pause");
    Press("EndRun");
    Step();
    // Giving up from the pause panel must clear the pause as well as end the run, or the results
    // would open over a paused game.
    EXPECT_FALSE(buttons->paused);
    EXPECT_TRUE(control->gameOver);
    EXPECT_TRUE(results->shown());
    buttons->BackKey();
    EXPECT_FALSE(buttons->paused) << "no pause over the results";
}

TEST_F(CollapseScene, HelpPagesStepForwardAndBack) {
    Press("Help");
    auto* help = world->FindObjectOfType<MiniTutorialPanel>();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->backButton->activeSelf());
    Press("HelpForward");
    // Two steps from page 0 reach the last page, where the forward button hides. Pages do not wrap
    // round at either end, and the page left behind is switched off.
    Press("HelpForward");
    EXPECT_EQ(help->page, 2);
    EXPECT_FALSE(help->forwardButton->activeSelf());
    EXPECT_TRUE(help->panels[2]->activeSelf());
    EXPECT_FALSE(help->panels[1]->activeSelf());
    Press("HelpBack");
    Press("HelpBack");
    EXPECT_EQ(help->page, 0);
    EXPECT_FALSE(help->backButton->activeSelf());
    EXPECT_TRUE(help->forwardButton->activeSelf());
    Press("HelpClose");
    EXPECT_FALSE(help->gameObject().activeSelf());
}

// A tie is not a new best, and neither is a first run that scores 0. The stored best ends as the
// larger of the two numbers, so a poor run of 12 leaves 700 in place.
TEST_F(CollapseScene, OnlyAScoreAboveTheOldBestIsANewBest) {
    const struct {
        int32_t best, score;
        const char* shown;
    } cases[] = {{700, 700, "Best 700"},
                 {700, 701, "New best score!"},
                 {0, 0, "Best 0"},
                 {700, 12, "Best 700"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        control->ResetGame();
        Step();
        gc->murkleData.miniScoreCollapse = c.best;
        control->currScore = c.score;
        EndRun();
        const engine::GameObject* best = world->Find("Best");
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->GetComponent<engine::ui::Text>()->text, c.shown);
        EXPECT_EQ(gc->murkleData.miniScoreCollapse, std::max(c.best, c.score));
    }
}

TEST_F(CollapseScene, GivingUpWhileTheSoulsCoinFliesCountsTheCoin) {
    // A pair and one lone block: the lone one burns a chance and the soul is freed.
    Load({{0, 0}, {1}});
    Slash(0, 0);
    // The soul is freed after a chain of timed steps, so the test polls for up to 600 frames, ten
    // seconds, rather than relying on an exact moment.
    for (int i = 0; i < 600 && control->soulsCollected == 0; ++i)
        Step();
    Run(0.3f);  // the coin is on its way up
    ASSERT_EQ(control->soulsCollected, 1);
    ASSERT_EQ(control->coinsCollected, 0) << "the soul's coin is still flying";
    EndRun();
    EXPECT_EQ(control->coinsCollected, 1);
    // The pair slashed earlier is worth its size squared, 4, and the coin adds 10.
    EXPECT_EQ(control->currScore, 4 + 10);
    EXPECT_EQ(results->coinsCollected, 1) << "the results count the coin the run counted";
    // This gives the flying coin time to arrive. It was already counted when the run ended, so its
    // arrival must add nothing.
    Run(3.0f);
    EXPECT_EQ(control->coinsCollected, 1) << "the coin counts once";
    EXPECT_EQ(control->currScore, 14);
}

TEST_F(CollapseScene, TheTouchToStartHintLeavesWithTheFirstTapAndComesBackOnRetry) {
    auto* buttons = world->FindObjectOfType<ButtonToGameScript>(true);
    ASSERT_TRUE(buttons->readyText);
    EXPECT_TRUE(buttons->readyText->activeSelf());
    EXPECT_FALSE(buttons->readyCard->GetComponent<engine::ui::Image>()->raycastTarget)
        << "the board's first tap goes through to the board";
    Load({{0, 0}, {1}, {2}});
    // One tap only selects the pair and slashes nothing, yet that is enough to dismiss the hint.
    Tap(0, 0);
    Step();
    EXPECT_FALSE(buttons->readyText->activeSelf());
    buttons->ResetGame();
    Step();
    Step();
    EXPECT_TRUE(buttons->readyText->activeSelf());
}

TEST_F(CollapseScene, ScoreLabelsLiveTheirSpanAndTheSpecialOneCyclesTheRainbow) {
    engine::Transform* layer = &control->coinCanvasRef->transform();
    const struct {
        int score;
        bool special;
        float life;
        bool sparkles;
    } cases[] = {{25, false, 2.0f, false}, {100, true, 3.4f, true}, {600, false, 2.0f, true}};
    // The life span depends on the special flag alone, 3.4 seconds against 2. Sparkles come with
    // the flag or with a large score, so the ordinary 600 has them and the ordinary 25 does not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        PointsGainedDisplay* label =
            ShowScoreLabel(layer, control->scoreLabel, {0, 0}, 1.0f, c.score, c.special);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->myText->text, "+" + std::to_string(c.score));
        EXPECT_FLOAT_EQ(label->lifeSpan, c.life);
        EXPECT_EQ(static_cast<bool>(label->sparkleObject), c.sparkles);
        if (c.score >= 500) {
            EXPECT_FLOAT_EQ(label->sparkleObject->GetComponent<InterfaceBurst>()->duration, 1.0f);
        }
        // The label is destroyed along with its holder, so a tracking reference is taken while
        // both still live; it turns false once the holder is gone. The two runs below check just
        // before and just after the end of the life span.
        engine::ObjectRef<engine::GameObject> holder(&label->transform().parent()->gameObject());
        Run(c.life - 0.1f);
        EXPECT_TRUE(holder);
        Run(0.2f);
        EXPECT_FALSE(holder) << "gone with its holder";
    }
    // The last row falls between two colours and so checks the blending. The colours are not
    // evenly spaced from zero: 0.5 is colour 3, yet 0.0625 more is already half way to colour 4.
    const struct {
        float percent;
        glm::vec4 color;
    } rainbow[] = {{0.0f, PointsGainedDisplay::rainbow[0]},
                   {0.5f, PointsGainedDisplay::rainbow[3]},
                   {0.5625f, glm::mix(PointsGainedDisplay::rainbow[3],
                                      PointsGainedDisplay::rainbow[4], 0.5f)}};
    for (const auto& r : rainbow) {
        const glm::vec4 got = PointsGainedDisplay::RainbowAt(r.percent);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], r.color[i], 1e-4f) << r.percent;
    }
}

TEST_F(CollapseScene, ACoinCountsOnceForTenPoints) {
    engine::GameObject* holder = world->Instantiate(control->coinRef, &control->transform());
    ASSERT_NE(holder, nullptr);
    const engine::ObjectRef<engine::GameObject> kept(holder);
    auto* coin = holder->GetComponentInChildren<Coin>();
    coin->CoinCollected();
    // The second call must change neither the coins nor the score, since the coin object lingers
    // for a while after it is collected.
    coin->CoinCollected();
    EXPECT_EQ(control->coinsCollected, 1);
    EXPECT_EQ(control->currScore, 10);
    Run(1.2f);
    EXPECT_FALSE(kept) << "vanished with its holder";
}

}  // namespace
}  // namespace murkle

namespace murkle {
namespace {

TEST_F(CollapseScene, TheSceneLoaderShowsThePendingBackgroundAsItLoadsTheChosenScene) {
    auto* loader = world->CreateObject("Loader")->AddComponent<CustomisationLoader>();
    auto* image = engine::ui::CreateImage(&control->coinCanvasRef->transform(), "Bg", "", {10, 10});
    loader->bgImage = image;
    // The controller's link has to be set first, because SetNextBackgroundImage is called on the
    // scene loader but its choice ends up in this customisation loader.
    gc->customLoader = loader;
    auto* scenes = world->CreateObject("Scenes")->AddComponent<SceneLoader>();
    scenes->SetNextBackgroundImage("02_bg_moon");
    EXPECT_EQ(loader->next_bg_chosen, "02_bg_moon");
    scenes->SetSceneChosen("MainPetScene");
    scenes->LoadChosenScene();
    // The picture changes within LoadChosenScene itself, while the scene only changes on the next
    // step, so it is checked before stepping.
    EXPECT_EQ(image->picture, AssetLoader::Instance().LoadSprite("02_bg_moon"));
    // Without this, a sprite that failed to load could make the comparison above pass with two
    // empty pictures.
    EXPECT_FALSE(image->picture.empty());
    Step();
    EXPECT_EQ(world->activeScene(), "MainPetScene");
}

}  // namespace
}  // namespace murkle

namespace murkle {
namespace {

// With the pet's bodies registered: the minigame opened with nothing carried over shows the
// saved body.
class CollapseWithPet : public testing::CollapseScene {
protected:
    // This hook runs before the scene is loaded, so the bodies are registered by the time the
    // scene builds its copy of the pet.
    void BeforeLoad() override { content::RegisterPetModels(); }
};

TEST_F(CollapseWithPet, ThePetsCopyStandsOnTheGuideAtTwiceItsSize) {
    auto* pet = control->gameObject().GetComponent<MiniMurkle>();
    ASSERT_NE(pet, nullptr);
    engine::GameObject* copy = pet->murkleObject.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &control->murkleGuide->transform());
    EXPECT_FLOAT_EQ(copy->transform().localScale.x, 2.0f);
    EXPECT_NEAR(copy->transform().localEulerAngles().y, 150.0f, 0.01f);
    // The copy must not carry the pet's own controller; the minigame drives it through murkleAnim,
    // which needs the Swipe parameter.
    EXPECT_EQ(copy->GetComponent<MurkleAnimationController>(), nullptr);
    ASSERT_TRUE(control->murkleAnim);
    EXPECT_TRUE(control->murkleAnim->HasParameter("Swipe"));
    // The other minigames' placements are read straight from the table, with no scene built for
    // them.
    const PetCopyPlacement& jump = MinigameRowOf(MinigameKind::Jump).petCopy;
    EXPECT_TRUE(jump.localToParent);
    EXPECT_FLOAT_EQ(jump.scale, 1.5f);
    EXPECT_FLOAT_EQ(MinigameRowOf(MinigameKind::Dodge).petCopy.offset.y, -0.5f);
}

// Each minigame's scene is laid out from its content row and runs by its row of the table: its
// controller, stars, quest method, help pages and "Touch to start" hint.
TEST(MinigameRows, EachSceneIsBuiltAndRunFromItsRows) {
    content::RegisterData();
    ASSERT_EQ(content::MinigameContents().size(), Minigames().size());
    for (const content::MinigameContent& game : content::MinigameContents()) {
        const MinigameRow& row = MinigameRowOf(game.kind);
        SCOPED_TRACE(row.name);
        // Addresses are compared, not contents, so the lookup by kind must return this very
        // element of the table.
        EXPECT_EQ(&content::MinigameContentOf(game.kind), &game) << "in kind order";
        // A fresh world for each row keeps one minigame's objects from being found by the searches
        // made for the next.
        engine::World world;
        world.RegisterScene(row.scene, [&game](engine::World& w) {
            w.CreateObject("GameControl")->AddComponent<GameControl>()->loadSavedData = false;
            w.CreateObject("Ads")->AddComponent<AdvertisementControl>();
            game.build(w);
        });
        world.LoadScene(row.scene);
        for (int i = 0; i < 6; ++i)
            world.Step(1.0f / 60.0f);
        const MinigameScript* run = MinigameScript::Find(world);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->Kind(), game.kind);
        const auto* pet = world.FindObjectOfType<MiniMurkle>();
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(pet->kind, game.kind) << "the pet's copy stands as its minigame's row says";
        // One point below the first mark gives no star and each mark itself gives its star, so the
        // marks are inclusive for every minigame.
        EXPECT_EQ(run->StarsFor(row.stars[0] - 1), 0);
        EXPECT_EQ(run->StarsFor(row.stars[0]), 1);
        EXPECT_EQ(run->StarsFor(row.stars[1]), 2);
        EXPECT_EQ(run->StarsFor(row.stars[2]), 3);
        EXPECT_EQ(run->MethodName(), row.method);
        const auto* help = world.FindObjectOfType<MiniTutorialPanel>(true);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->panels.size(), game.help.size());
        const auto* hint = world.Find("ReadyText");
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->GetComponent<engine::ui::Text>()->text, game.ready.text);
    }
}

}  // namespace
}  // namespace murkle
