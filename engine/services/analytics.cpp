/*
 * Turns analytics events into JSON lines appended to a local file. The public methods funnel into
 * Write, which builds the line, opens the file, writes and closes it again, so no descriptor is
 * kept between events.
 */
#include <fcntl.h>
#include <sys/stat.h>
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
    // Invalid UTF-8 in a name or field is replaced rather than making dump throw. Newlines inside
    // strings come out escaped, so the one added here is the only line break.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const std::string file = path.empty() ? world.dataPath + "/analytics.jsonl" : path;
    // Appended to a regular file only: a pipe put in its place is refused at once (not waited
    // on), and a link is not followed.
    int fd = ::open(file.c_str(),
                    O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        // Marks the descriptor as gone, so the code below neither writes to it nor closes it
        // twice.
        fd = -1;
    }
    // A short write counts as a failure too. The caller is not told; only the log is.
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        Log::Warning("Analytics could not record " + event + " in " + file);
    if (fd >= 0) ::close(fd);
}

}  // namespace engine
