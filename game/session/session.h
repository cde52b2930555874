// game/session: the top of the game, where its folders meet. InstallSession wires a game
// controller to the quests, the pet, the introduction and tutorial and the music above it;
// SceneLoader and the back key change scenes, and ReturnToMainScene is the one way back from a
// minigame. live_state.h is the live-state dump.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/session/live_state.h"

namespace murkle {

class GameControl;

// Fills the controller's hooks and the save's quest hooks of its world. Whoever puts a
// controller in a world calls it once, right after adding it.
void InstallSession(GameControl& control);

// The way back from a minigame: the music fades, the controller takes the collections made
// (read after the fade), the main music starts and the main scene loads.
engine::Routine ReturnToMainScene(engine::World& world, std::function<int32_t()> collected);

class SceneLoader : public engine::Component {
public:
    // Starts the main music when going to the main scene, then loads the scene.
    void LoadScene(const std::string& scene);
    void SetSceneChosen(const std::string& scene) { sceneChosen_ = scene; }
    // Applies the pending background (SetNextBackgroundImage), then loads the chosen scene.
    void LoadChosenScene();
    // The background the pet's loader shows next.
    void SetNextBackgroundImage(const std::string& nameKey);
    // The minigame exit: fade, hand the result to the controller, load the main scene.
    void LoadMainFromMinigame();
    // Collections made in the minigame left; the results screen sets it before the exit.
    int32_t collectedCount = 0;
    bool isLoading = false;

private:
    std::string sceneChosen_;
};

// The back key: after a one-second guard, Escape (the phone's back) notifies the subscribers,
// once the tutorial is past its stage 5.
class BackButtonControl : public engine::Component {
public:
    void InvokeBackButton();
    void QuitApplication() { world().Quit(); }
    std::vector<std::function<void()>> BackButtonEvent;
    float timer = 1.0f;

protected:
    void OnEnable() override { timer = 1.0f; }
    void Update() override;
};

}  // namespace murkle
