/*
 * Runs one advert at a time as a countdown and hands its result to a callback. Show starts the
 * countdown or queues a result for the next Tick, which a late hook calls. Tick or Skip then ends
 * the advert through Report.
 */
#include "engine/core/log.h"
#include "engine/services/services.h"

namespace engine {

Adverts& Adverts::Instance() {
    return World::Current().Service<Adverts>();
}

void Adverts::Show(const std::string& placement, Callback callback) {
    if (!hooked_) {
        // Results and the countdown run in the frame loop, on the main thread.
        World& world = World::Current();
        world.lateHooks.push_back([this, &world] { Tick(world.deltaTime()); });
        hooked_ = true;
    }
    if (fixedResult) {
        pending_.emplace_back(*fixedResult, std::move(callback));
        return;
    }
    if (showing_) {
        Log::Warning("An advert is already showing; " + placement + " failed.");
        pending_.emplace_back(AdResult::Failed, std::move(callback));
        return;
    }
    showing_ = true;
    secondsLeft_ = AdSeconds;
    placement_ = placement;
    current_ = std::move(callback);
}

void Adverts::Skip() {
    if (!showing_) return;
    showing_ = false;
    Report(AdResult::Skipped, current_);
}

void Adverts::Tick(float seconds) {
    // Moved out first, so a callback that calls Show adds to a fresh list and not to the one being
    // walked.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& [result, callback] : pending)
        Report(result, callback);
    if (!showing_) return;
    secondsLeft_ -= seconds;
    if (secondsLeft_ <= 0.0f) {
        secondsLeft_ = 0.0f;
        showing_ = false;
        Report(AdResult::Finished, current_);
    }
}

void Adverts::Report(AdResult result, Callback& callback) {
    Callback call = std::move(callback);
    // Emptied before the call, because the callback may start a new advert and fill current_
    // again.
    callback = nullptr;
    if (call) call(result);
}

}  // namespace engine
