/*
 * Turns events into JSON lines and appends them to a file. The public methods choose the event
 * name and fields, and Write does the rest, opening and closing the file for each event. If that
 * fails, a warning is logged and the caller is not told.
 */
#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/services/services.h"

namespace engine {

Analytics& Analytics::Instance() {
    return World::Current().Service<Analytics>();
}

void Analytics::TutorialStart() {
    Write("tutorial_start", {});
}
void Analytics::TutorialStep(int stage) {
    Write("tutorial_step", {{"stage", std::to_string(stage)}});
}
void Analytics::TutorialComplete() {
    Write("tutorial_complete", {});
}
void Analytics::CustomEvent(const std::string& name,
                            const std::map<std::string, std::string>& fields) {
    Write(name, fields);
}

void Analytics::Write(const std::string& event, const std::map<std::string, std::string>& fields) {
    World& world = World::Current();
    nlohmann::ordered_json line{{"event", event}, {"time", world.Now().ToString()}};
    if (!fields.empty()) line["fields"] = fields;
    // Bytes that are not valid UTF-8 become replacement characters; the default handler would
    // throw.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const std::string file = path.empty() ? world.dataPath + "/analytics.jsonl" : path;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // A partial write counts as a failure too.
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        Log::Warning("Analytics could not record " + event + " in " + file);
    if (fd >= 0) ::close(fd);
}

}  // namespace engine
