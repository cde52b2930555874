// Putting the pet on stage: its body, its worn items and the background.
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "game/catalogues/catalogues.h"
#include "game/core/game_control.h"
#include "game/pet/pet.h"

namespace murkle {

namespace {

// Builds the pet's looks from the saved game data. RunMurkleSetup replaces the body, then hangs
// the equipped items on the new body's wearing points, then swaps the background. The body must
// come first, because the items look for their points on murkleReference, which LoadObject has
// just set. Saved item numbers are checked against the catalogue before use, and a body that fails
// to load leaves murkleReference null, which the later steps test.
constexpr int DefaultBody = 1;  // the body of a new game

ReaperData* State() {
    GameControl* gc = GameControl::Instance();
    return gc ? &gc->murkleData : nullptr;
}

}  // namespace

CustomisationLoader* CustomisationLoader::Current() {
    GameControl* gc = GameControl::Instance();
    return gc ? gc->customLoader.get() : nullptr;
}

MurkleAnimationController* CustomisationLoader::LivePet() {
    CustomisationLoader* loader = Current();
    return loader ? loader->murkleAnimController.get() : nullptr;
}

void CustomisationLoader::RunMurkleSetup() {
    // Bodies are placed under this object; LoadObject falls back to its own transform while this
    // is unset.
    myTrans = &gameObject();
    LoadMurkleModel();
    LoadMurkleCustomisations();
    LoadEnvironCustomisations();
}

void CustomisationLoader::LoadMurkleModel() {
    const ReaperData* d = State();
    const CustomisationCatalogue& catalogue = CustomisationCatalogue::Instance();
    const int count = catalogue.ItemCount(CustomisationCatalogue::Cloaks);
    int index = d ? d->g_itemID[CustomisationCatalogue::Cloaks] : DefaultBody;
    // The number comes from saved data: with 5 bodies, both -1 and 7 end up as body 1.
    if (index < 0 || index >= count) {
        engine::Log::Error("Body item " + std::to_string(index) +
                           " is not in the catalogue; showing the default body");
        index = DefaultBody;
    }
    if (index >= count) return;  // no catalogue to choose from: logged by its set-up
    LoadMurkleModel(catalogue.Item(CustomisationCatalogue::Cloaks, index).fileAddress);
}

void CustomisationLoader::LoadMurkleModel(const std::string& fileAddress) {
    LoadObject(murkleReference, fileAddress);
    // Both links belong to the old body, which LoadObject has destroyed, so they are cleared even
    // when the new one fails to load.
    murkleEyesReference = nullptr;
    murkleAnimController = nullptr;
    if (!murkleReference) return;
    if (auto* animator = murkleReference->GetComponent<engine::anim::Animator>())
        animator->SetController(AnimController);
    murkleEyesReference = murkleReference->GetComponent<EyeBehaviour>();
    murkleAnimController = murkleReference->GetComponent<MurkleAnimationController>();
}

void CustomisationLoader::LoadMurkleCustomisations() {
    const ReaperData* d = State();
    if (!murkleReference || !d) return;
    const auto* points = murkleReference->GetComponent<MurkleCustomSlots>();
    const CustomisationCatalogue& catalogue = CustomisationCatalogue::Instance();
    // One index serves the equipped flags, item numbers, catalogue and wearing points, so all four
    // must keep the same slot order. A body without points skips the loop but still gets its mood
    // below.
    for (int i = 0; i < 9 && points; ++i) {
        if (!d->g_equipped[static_cast<size_t>(i)]) continue;
        const int index = d->g_itemID[static_cast<size_t>(i)];
        if (index < 0 || index >= catalogue.ItemCount(i)) {
            engine::Log::Error(
                "Equipped item " + std::to_string(index) + " is not in slot " +
                std::string(CustomisationCatalogue::SlotNames[static_cast<size_t>(i)]) +
                "; the slot shows nothing new");
            continue;
        }
        // AddItem clears the point first, so a repeated call replaces the item.
        if (ItemSlot* point = points->slots[static_cast<size_t>(i)].get())
            point->AddItem(catalogue.Item(i, index).fileAddress);
    }
    if (auto* animator = murkleReference->GetComponent<engine::anim::Animator>())
        animator->SetFloat("EmotionState", static_cast<float>(d->emotionalState));
}

void CustomisationLoader::LoadEnvironCustomisations() {
    const ReaperData* d = State();
    next_bg_chosen = d && d->bg_main_set ? *d->bg_main_set : std::string();
    ChangeBackgroundImage();
}

void CustomisationLoader::ChangeBackgroundImage() {
    const AssetLoader& assets = AssetLoader::Instance();
    const std::string picture = assets.LoadSprite(next_bg_chosen);
    // An unknown key (logged) keeps the current picture and its decoration.
    if (picture.empty()) return;
    // The old decoration goes only once the new picture is known; from here on a missing model
    // means a background with no decoration.
    if (backgroundParallax) world().Destroy(backgroundParallax.get());
    backgroundParallax = nullptr;
    if (bgImage) bgImage->picture = picture;
    const auto model = assets.modelResources.find(next_bg_chosen);
    if (model == assets.modelResources.end()) {
        engine::Log::Warning("Background " + next_bg_chosen + " has no decoration model");
        return;
    }
    if (assets.LoadModel(model->second)) backgroundParallax = world().Instantiate(model->second);
}

void CustomisationLoader::LoadObject(engine::ObjectRef<engine::GameObject>& reference,
                                     const std::string& fileAddress) {
    // The old copy goes before the load is tried, so a failure leaves nothing on stage, not the
    // former model.
    if (reference) world().Destroy(reference.get());
    reference = nullptr;
    if (!AssetLoader::Instance().LoadModel(fileAddress)) return;
    engine::Transform* place = myTrans ? &myTrans->transform() : &transform();
    reference = world().Instantiate(fileAddress, place, place->position(), place->rotation());
}

}  // namespace murkle
