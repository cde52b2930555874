// The pet's animation controller: one base layer (with the look-at pass) of idle, reactions,
// touch interactions, sleep, the menus' poses and play mode. The game drives it only through the
// parameter names below; states are named for what they show. Most one-shot clips fade back
// before they end, so motion flows into what follows.
#include "content/pet.h"
#include "content/pet/pet_internal.h"
#include "game/comfort/comfort.h"

namespace murkle::content {
namespace pet {

const Clips& PetClips() {
    static const Clips clips = KeptClips([] {
        Clips c;
        MakeIdleClips(c);
        MakeReactionClips(c);
        MakeInteractionClips(c);
        MakePlayClips(c);
        // For less motion: a third of the climaxes' bounce, squash, sway and head shake.
        c.calmBounce = Calmer(c.happyBounce, CalmShare);
        c.calmSpin = Calmer(c.spin, CalmShare);
        c.calmWiggle = Calmer(c.wiggle, CalmShare);
        c.calmSwing = Calmer(c.scytheSwing, CalmShare);
        return c;
    });
    return clips;
}

}  // namespace pet

namespace {

struct FloatParameter {
    const char* name;
    float value;
};
// A calm mood until the game says otherwise.
constexpr FloatParameter Floats[] = {{"EmotionState", 2.0f},    {"Reaction", 0.0f},
                                     {"ReapMenu", 0.0f},        {"PlayMenu", 0.0f},
                                     {"ObjectTypeBlend", 0.0f}, {"WatchItemBlend", 0.0f}};
constexpr const char* Triggers[] = {
    "Idle",         "Greeting",     "Interact",  "BellyStart",  "BellyEnd",       "HighFiveInto",
    "HighFiveDone", "HighFiveFail", "GoToSleep", "Wake",        "SelectedObject", "PutBack",
    "Received",     "NotReceived",  "Sandbag",   "CustomEquip", "Surprise"};

constexpr float Fade = 0.2f, Quick = 0.12f, Slow = 0.28f;

// "Liveliness" is 1, or 0 while the player asks for less motion: the climaxes then play their
// calm twins, and the reactions below blend to theirs. The blends by the game's EmotionState,
// Reaction, ObjectTypeBlend and WatchItemBlend blend by their "Motion" copies instead
// (MotionMood, MotionReaction, MotionObjectType, MotionWatchItem), moved up by CalmChildren for
// the calm twins.
constexpr const char* Liveliness = "Liveliness";
constexpr float CalmChildren = 10.0f;

// A blend's children followed by their calm twins, CalmChildren further on.
std::vector<engine::anim::BlendChild> WithCalmTwins(std::vector<engine::anim::BlendChild> lively) {
    std::vector<engine::anim::BlendChild> all = lively;
    for (const engine::anim::BlendChild& child : lively)
        all.push_back({child.threshold + CalmChildren, pet::Calmer(child.clip, pet::CalmShare)});
    return all;
}

// A pat's or a rub's climax, or its calm twin.
void ClimaxFrom(engine::anim::LayerBuilder& base, const char* from, float duration) {
    base.Transition(from, "Climax").When("Interact").Greater(Liveliness, 0.5f).Duration(duration);
    base.Transition(from, "CalmClimax").When("Interact").Less(Liveliness, 0.5f).Duration(duration);
}

// A reaction and its calmer twin, chosen by liveliness.
std::vector<engine::anim::BlendChild> Lively(const engine::anim::ClipPtr& clip) {
    return {{0, pet::Calmer(clip, pet::CalmShare)}, {1, clip}};
}

engine::anim::ControllerPtr Build() {
    using engine::anim::BlendChild;
    const pet::Clips& c = pet::PetClips();
    engine::anim::ControllerBuilder b("Murkle");
    for (const FloatParameter& f : Floats)
        b.Float(f.name, f.value);
    for (const char* name : Triggers)
        b.Trigger(name);
    b.Float(Liveliness, 1.0f).Float("MotionMood", 2.0f).Float("MotionReaction", 0.0f);
    b.Float("MotionObjectType", 0.0f).Float("MotionWatchItem", 0.0f);

    engine::anim::LayerBuilder& base = b.Layer("Base").IKPass();
    const std::vector<BlendChild> reactions = {
        {1, c.lookAround}, {2, c.hop}, {3, c.wave}, {4, c.yawn}, {5, c.twirl}};
    base.Blend("Idle", "MotionMood",
               WithCalmTwins({{0, c.idleSad}, {2, c.idleCalm}, {4, c.idleHappy}}))
        .Blend("IdleReaction", "MotionReaction", WithCalmTwins(reactions))
        .Blend("Greeting", "MotionReaction", WithCalmTwins(reactions))
        .Blend("Climax", "Reaction",
               {{2, c.happyBounce}, {3, c.spin}, {4, c.wiggle}, {5, c.scytheSwing}})
        .Blend("CalmClimax", "Reaction",
               {{2, c.calmBounce}, {3, c.calmSpin}, {4, c.calmWiggle}, {5, c.calmSwing}})
        .State("BellyRubInto", c.bellyInto)
        .State("BellyRubLoop", c.bellyLoop)
        .State("BellyRubOut", c.bellyOut)
        .State("HighFiveRaise", c.highFiveRaise)
        .State("HighFiveWait", c.highFiveHold)
        .State("HighFiveSlap", c.highFiveSlap)
        .State("HighFiveDroop", c.highFiveDroop)
        .State("LieDown", c.lieDown)
        .State("Sleeping", c.sleeping)
        .State("WakeUp", c.wakeUp)
        .State("ReapReady", c.reapReady)
        .State("Reap", c.reap)
        .State("PlayReady", c.playReady)
        // Item types 0 to 2 are thrown toys and food, 3 the brush, 4 the sandbag.
        .Blend(
            "ReachItem", "MotionObjectType",
            WithCalmTwins({{0, c.reachToy}, {2, c.reachToy}, {3, c.reachBrush}, {4, c.reachBag}}))
        .Blend("WatchItem", "MotionWatchItem", WithCalmTwins({{0, c.watchToy}, {1, c.watchBag}}))
        .Blend("CatchHug", Liveliness, Lively(c.catchHug))
        .State("PutDown", c.putDown)
        .Blend("HeadShake", Liveliness, Lively(c.headShake))
        .Blend("Punch", Liveliness, Lively(c.punch))
        .Blend("SandbagWin", Liveliness, Lively(c.bagWin))
        .Blend("Proud", Liveliness, Lively(c.proud))
        .Blend("JumpBack", Liveliness, Lively(c.surprise));

    base.AnyTransition("Proud").When("CustomEquip").Duration(Fade);
    base.AnyTransition("JumpBack").When("Surprise").Duration(Quick);

    // What an awake, free pet can start from its idle and its little reactions.
    for (const char* from : {"Idle", "IdleReaction", "Greeting", "Climax", "CalmClimax"}) {
        ClimaxFrom(base, from, Quick);
        base.Transition(from, "BellyRubInto").When("BellyStart").Duration(Quick);
        base.Transition(from, "HighFiveRaise").When("HighFiveInto").Duration(Quick);
        base.Transition(from, "LieDown").When("GoToSleep").Duration(Slow);
        base.Transition(from, "ReapReady").Greater("ReapMenu", 0.5f).Duration(Slow);
        base.Transition(from, "PlayReady").Greater("PlayMenu", 0.5f).Duration(Slow);
    }
    base.Transition("Idle", "IdleReaction").When("Idle").Duration(Fade);
    base.Transition("Idle", "Greeting").When("Greeting").Duration(Fade);
    for (const char* from : {"IdleReaction", "Greeting", "Climax", "CalmClimax"})
        base.Transition(from, "Idle").ExitTime(0.88f).Duration(Slow);

    // Belly rub: lean back, giggle while rubbed, settle; a climax can follow the settle.
    base.Transition("BellyRubInto", "BellyRubOut").When("BellyEnd").Duration(Fade);
    base.Transition("BellyRubInto", "BellyRubLoop").ExitTime(1.0f).Duration(0.1f);
    base.Transition("BellyRubLoop", "BellyRubOut").When("BellyEnd").Duration(Fade);
    ClimaxFrom(base, "BellyRubLoop", Quick);
    ClimaxFrom(base, "BellyRubOut", Quick);
    base.Transition("BellyRubOut", "BellyRubInto").When("BellyStart").Duration(Quick);
    base.Transition("BellyRubOut", "Idle").ExitTime(0.9f).Duration(Fade);

    // High five: the hand goes up and waits for the slap, or drops.
    for (const char* from : {"HighFiveRaise", "HighFiveWait"}) {
        base.Transition(from, "HighFiveSlap").When("HighFiveDone").Duration(0.08f);
        base.Transition(from, "HighFiveDroop").When("HighFiveFail").Duration(Fade);
    }
    base.Transition("HighFiveRaise", "HighFiveWait").ExitTime(1.0f).Duration(0.1f);
    for (const char* from : {"HighFiveSlap", "HighFiveDroop"})
        base.Transition(from, "Idle").ExitTime(0.9f).Duration(Slow);

    // Sleep.
    base.Transition("LieDown", "WakeUp").When("Wake").Duration(Fade);
    base.Transition("LieDown", "Sleeping").ExitTime(1.0f).Duration(0.3f);
    base.Transition("Sleeping", "WakeUp").When("Wake").Duration(Slow);
    base.Transition("WakeUp", "Idle").ExitTime(0.9f).Duration(Slow);

    // Menus hold their poses while their value is up; the reap menu swings on a tap.
    base.Transition("ReapReady", "Idle").Less("ReapMenu", 0.5f).Duration(Slow);
    base.Transition("ReapReady", "Reap").When("Interact").Duration(0.1f);
    base.Transition("Reap", "ReapReady").ExitTime(0.95f).Greater("ReapMenu", 0.5f).Duration(Fade);
    base.Transition("Reap", "Idle").ExitTime(0.95f).Duration(Slow);
    base.Transition("PlayReady", "Idle").Less("PlayMenu", 0.5f).Duration(Slow);

    // Play mode: a picked item is reached for and watched until it is received, put back,
    // punched (the sandbag) or missed.
    for (const char* from : {"PlayReady", "Idle"})
        base.Transition(from, "ReachItem").When("SelectedObject").Duration(Fade);
    base.Transition("ReachItem", "WatchItem").ExitTime(1.0f).Duration(Quick);
    for (const char* from : {"ReachItem", "WatchItem", "HeadShake"}) {
        base.Transition(from, "CatchHug").When("Received").Duration(Quick);
        base.Transition(from, "PutDown").When("PutBack").Duration(Fade);
        base.Transition(from, "Punch").When("Sandbag").Duration(0.1f);
    }
    for (const char* from : {"ReachItem", "WatchItem", "Punch"})
        base.Transition(from, "HeadShake").When("NotReceived").Duration(Quick);
    for (const char* from : {"Punch", "WatchItem"})
        base.Transition(from, "SandbagWin").When("Interact").Duration(0.1f);
    base.Transition("WatchItem", "Idle").Less("PlayMenu", 0.5f).Duration(Slow);
    base.Transition("Punch", "WatchItem").ExitTime(0.95f).Duration(Quick);
    base.Transition("HeadShake", "WatchItem").ExitTime(0.9f).Duration(Fade);
    // Bursting the bag hands the reward over ("Received"), which ends the victory.
    base.Transition("SandbagWin", "Idle").When("Received").Duration(Slow);
    for (const char* from : {"CatchHug", "PutDown", "SandbagWin"}) {
        base.Transition(from, "PlayReady").ExitTime(0.9f).Greater("PlayMenu", 0.5f).Duration(Slow);
        base.Transition(from, "Idle").ExitTime(0.9f).Duration(Slow);
    }

    for (const char* from : {"Proud", "JumpBack"})
        base.Transition(from, "Idle").ExitTime(0.9f).Duration(Slow);
    return b.Build();
}

}  // namespace

void pet::FollowsMotionSetting::LateUpdate() {
    auto* animator = gameObject().GetComponent<engine::anim::Animator>();
    if (!animator || !animator->HasParameter(Liveliness)) return;  // a minigame's copy
    const bool calm = Comfort::Instance().settings().reducedMotion;
    const float offset = calm ? CalmChildren : 0.0f;
    animator->SetFloat(Liveliness, calm ? 0.0f : 1.0f);
    const std::pair<const char*, const char*> copies[] = {{"EmotionState", "MotionMood"},
                                                          {"Reaction", "MotionReaction"},
                                                          {"ObjectTypeBlend", "MotionObjectType"},
                                                          {"WatchItemBlend", "MotionWatchItem"}};
    for (const auto& [game, shown] : copies)
        animator->SetFloat(shown, animator->GetFloat(game) + offset);
}

engine::anim::ControllerPtr PetAnimController() {
    static const engine::anim::ControllerPtr controller = Build();
    return controller;
}

engine::anim::ControllerPtr MinigamePetController() {
    // A happy idle and the scythe's swing; the look-at pass keeps the head on its target.
    auto make = [](bool calm) {
        const pet::Clips& c = pet::PetClips();
        // The climbs add a hop for each jump (a spin for a high launch), a surprised look while
        // falling, and a head shake when a run ends on a spike.
        engine::anim::ControllerBuilder b("MurkleMinigame");
        b.Trigger("Swipe").Trigger("Jump").Trigger("Reset").Trigger("Death");
        b.Float("EmotionState", 4.0f).Bool("Falling").Int("JumpIndex");
        engine::anim::LayerBuilder& base = b.Layer("Base").IKPass();
        // For less motion the idle, the swing, the launch, the fall and the end are calm twins;
        // the hop is the climb itself.
        auto twin = [calm](const engine::anim::ClipPtr& clip) {
            return calm ? pet::Calmer(clip, pet::CalmShare) : clip;
        };
        base.State("Idle", twin(c.idleHappy))
            .State("Swipe", calm ? c.calmSwing : c.scytheSwing, 1.6f)
            .State("Jump", c.hop, 1.4f)
            .State("Launch", calm ? c.calmSpin : c.spin)
            .State("Fall", twin(c.surprise))
            .State("Death", twin(c.headShake));
        base.AnyTransition("Swipe").When("Swipe").Duration(0.08f).CanTransitionToSelf();
        base.Transition("Swipe", "Idle").ExitTime(0.9f).Duration(Fade);
        base.AnyTransition("Launch").When("Jump").Equals("JumpIndex", 3).Duration(0.05f);
        base.AnyTransition("Jump").When("Jump").Duration(0.05f).CanTransitionToSelf();
        base.Transition("Jump", "Fall").When("Falling").ExitTime(0.6f).Duration(Fade);
        base.Transition("Launch", "Fall").When("Falling").Duration(Fade);
        base.Transition("Jump", "Idle").ExitTime(1.0f).Duration(Fade);
        base.Transition("Fall", "Idle").WhenNot("Falling").Duration(Fade);
        base.AnyTransition("Death").When("Death").Duration(0.1f);
        base.AnyTransition("Idle").When("Reset").Duration(Fade);
        return b.Build();
    };
    static const engine::anim::ControllerPtr lively = make(false), calm = make(true);
    return Comfort::Instance().settings().reducedMotion ? calm : lively;
}

}  // namespace murkle::content
