// Platform services of our own: rewarded adverts, analytics and files the player hands in or
// takes out. All are local: the advert is a screen of the game itself and analytics are written
// to a file in the data folder; nothing is ever sent anywhere. Results reach the game on the
// main thread, from the frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {

enum class AdResult { Failed, Skipped, Finished };

// Rewarded videos. Show() puts up the advert screen for its placement: a full-screen card with
// a countdown of AdSeconds and a skip button; at the end it reports Finished, or Skipped if the
// player skipped. Showing while another advert is up reports Failed. A fixed result (headless
// runs, tests) reports at once instead, on the next frame.
class Adverts {
public:
    static constexpr float AdSeconds = 5.0f;
    using Callback = std::function<void(AdResult)>;

    static Adverts& Instance();  // the world's service

    void Show(const std::string& placement, Callback callback);
    // While an advert is up: seconds left, and the player's skip.
    bool showing() const { return showing_; }
    float secondsLeft() const { return secondsLeft_; }
    const std::string& placement() const { return placement_; }
    void Skip();
    // Advances the advert's countdown; the world calls this every frame through a hook.
    void Tick(float seconds);

    std::optional<AdResult> fixedResult;  // set by --ads in headless runs

private:
    void Report(AdResult result, Callback& callback);
    bool hooked_ = false;
    bool showing_ = false;
    float secondsLeft_ = 0.0f;
    std::string placement_;
    Callback current_;
    std::vector<std::pair<AdResult, Callback>> pending_;  // fixed results, delivered next frame
};

// Analytics, private: every event is one JSON line in "<data folder>/analytics.jsonl".
class Analytics {
public:
    static Analytics& Instance();  // the world's service

    void TutorialStart();
    void TutorialStep(int stage);
    void TutorialComplete();
    void CustomEvent(const std::string& name, const std::map<std::string, std::string>& fields);

    // Where events go; empty uses the world's data folder.
    std::string path;

private:
    void Write(const std::string& event, const std::map<std::string, std::string>& fields);
};

// What the device tells the comfort settings: the player's language, whether they asked for less
// motion, and a short vibration where it has a vibrator (the phone's browser). Elsewhere nothing
// vibrates, unless the host gives it a pretend vibrator that counts what it is asked for.
class Device {
public:
    static Device& Instance();  // the world's service

    // The language's two lower-case letters ("es", "en"), from the browser's language or the
    // LC_ALL, LC_MESSAGES and LANG variables; "" when none is set (or "C"/"POSIX").
    std::string Language() const;
    bool PrefersReducedMotion() const;
    // In the browser, whether the page offers vibration; elsewhere, whether the host set
    // vibrator (a pretend one, for scripted runs).
    bool CanVibrate() const;
    // Nothing at all where the device cannot vibrate.
    void Vibrate(int milliseconds);

    bool vibrator = false;
    int vibrations = 0;  // asked of the device's vibrator, which had one each time
};

// Files between the player and the game: in the browser a download and the file picker, on
// the desktop a file dropped on the window (and the script command `drop FILE`). The host sets
// what its platform offers; the game sets onFile, which hears every file handed in.
class FileExchange {
public:
    using Bytes = std::vector<uint8_t>;
    static FileExchange& Instance() { return World::Current().Service<FileExchange>(); }

    // Hands bytes to the player as a file of that name; unset where the platform has none.
    std::function<void(const std::string& name, const Bytes& bytes)> download;
    // Asks the player for a file; unset where files come by being dropped on the window.
    std::function<void()> pick;
    // A file handed in: its name (without folders) and its contents.
    std::function<void(const std::string& name, const Bytes& bytes)> onFile;

    void Give(const std::string& name, const Bytes& bytes) {
        if (onFile) onFile(name, bytes);
    }
};

}  // namespace engine
