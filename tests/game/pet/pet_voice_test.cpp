// The sounds the pet asks the audio centre for, by name, and when: the purr that starts a pat or
// a rub only over a quiet voice, the half-chance cheer at a climax ("Happy" for the head,
// "Giggle" for the belly), the growl of a poked scythe, the high five's cheer and its sad end,
// the yawn, the sad pet's whimper of a greeting and the animation events' sounds.
#include <set>

#include "tests/game/pet/pet_fixture.h"

namespace murkle::testing {
namespace {

class PetVoice : public PetFixture {
protected:
    void Touch(Part part) {
        Press(part);
        Frame();
    }
};

TEST_F(PetVoice, APatOrARubPurrsOnlyWhenTheVoiceIsQuiet) {
    for (const Part part : {Head, Belly}) {
        for (const bool busy : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "part " << part << " voice busy " << busy);
            Rebuild();
            if (busy) audio->PlayAudio("Curious");
            Touch(part);
            Frames(2);
            EXPECT_EQ(Voice(), busy ? "Curious" : "Purr");
        }
    }
}

TEST_F(PetVoice, APatOrARubPurrsForAsLongAsTheFingerStaysOn) {
    for (const Part part : {Head, Belly}) {
        SCOPED_TRACE(part);
        Rebuild();
        Touch(part);
        int silent = 0;
        for (int tenth = 1; tenth < 32; ++tenth) {  // the whole pat, short of its climax
            Frames(6);
            if (Voice() != "Purr") ++silent;
        }
        EXPECT_LE(silent, 1) << "the purr is held, not played once";
    }
}

TEST_F(PetVoice, AClimaxCheersHalfTheTimeHappyForTheHeadGiggleForTheBelly) {
    const struct {
        Part part;
        const char* cheer;
    } cases[] = {{Head, "Happy"}, {Belly, "Giggle"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cheer);
        Rebuild();
        std::multiset<std::string> heard;
        for (int round = 0; round < 12; ++round) {
            Touch(c.part);
            ASSERT_GT(FramesUntil([&] { return pet->affectionTimer >= pet->affectionMax; }, 400),
                      0);
            Hush();
            Frame();  // the climax
            heard.insert(Voice());
            LiftAndFrame();
            Seconds(2.5f);
            data().motivationAmount = 100.0f;
        }
        EXPECT_EQ(heard.count(c.cheer) + heard.count(""), 12u) << "no other sound";
        EXPECT_GE(heard.count(c.cheer), 2u);
        EXPECT_GE(heard.count(""), 2u);
    }
}

TEST_F(PetVoice, TheScytheGrowlsAndTheHighFiveCheersOrSighs) {
    Touch(Scythe);
    Frame();
    EXPECT_EQ(Voice(), "Growl");
    LiftAndFrame();
    Seconds(2.5f);
    Hush();

    Touch(Hand);  // offered...
    Frame();
    LiftAndFrame();
    Seconds(1.2f);
    Press(Hand);  // ...and hit
    Frame();
    EXPECT_EQ(Voice(), "Happy");
    LiftAndFrame();
    Seconds(1.0f);
    Hush();

    Touch(Hand);  // offered, and left
    Frame();
    LiftAndFrame();
    EXPECT_GT(FramesUntil([&] { return pet->highFiveStep == 0; }, 900), 0);
    EXPECT_EQ(Voice(), "Sad");
}

TEST_F(PetVoice, LeftAloneTheThirdIdleIsAYawn) {
    std::vector<std::string> heard;
    for (int idle = 0; idle < 3; ++idle) {
        const float before = pet->idleAnimCount;
        ASSERT_GT(FramesUntil([&] { return pet->idleAnimCount > before; }, 60 * 20), 0);
        heard.push_back(Voice());
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"", "", "Yawn"}));
}

TEST_F(PetVoice, ASadPetWhimpersItsGreetingAHappyOneLeavesItToTheAnimation) {
    std::set<std::string> heard;
    SetPet(0, 100.0f, 240, 0);
    for (int round = 0; round < 10; ++round) {
        gui->murkleGreeting = true;
        Seconds(0.6f);
        heard.insert(Voice());
        Hush();
    }
    EXPECT_EQ(heard, (std::set<std::string>{"Sad", "Whine"}));

    Rebuild();
    gui->murkleGreeting = true;
    Seconds(0.6f);
    EXPECT_EQ(Voice(), "") << "the greeting animation's event says hello";
    const struct {
        const char* event;
        const char* sound;
        bool effect;  // on an effect player, not the voice
    } events[] = {{"CallGreetingSound", "Greeting", false},
                  {"CallGrowlSound", "Growl", false},
                  {"CallScytheSound", "Scythe", true}};
    for (const auto& e : events) {
        SCOPED_TRACE(e.event);
        Hush();
        EXPECT_TRUE(pet->HandleAnimationEvent(e.event, {}));
        if (e.effect) {
            EXPECT_EQ(Voice(), "");
            ASSERT_TRUE(audio->SFX_1->isPlaying());
            EXPECT_EQ(audio->SFX_1->clip()->name, e.sound);
            audio->SFX_1->Stop();
        } else {
            EXPECT_EQ(Voice(), e.sound);
        }
    }
}

}  // namespace
}  // namespace murkle::testing
