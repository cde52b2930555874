/*
 * Plays a text script against a game world, one command per line, and turns the outcome into a
 * process exit status. Each line is split into words, matched to a row of a command table, and the
 * row's member function acts on the world, often by running fixed-length frames. A session owns
 * one world at a time: starting builds and seeds it, stopping notifies the game, writes the state
 * dump and destroys it, and a restart does both in turn. The device clock and the failure flag
 * outlive each world, so they carry across restarts.
 */
#include "engine/platform/headless/headless.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/services/services.h"

namespace engine {
namespace {

// Waiting converts seconds to frames with a literal 60, so the two must change together.
constexpr float FrameSeconds = 1.0f / 60.0f;
// The longest a single `wait` or `frames` may run (an hour of frames), and the largest clock
// jump: the whole calendar a date can hold.
constexpr float MaxWaitSeconds = 3600.0f;
// 216000 is small enough for a float to hold exactly, so the range check on a parsed count is
// exact.
constexpr long MaxFrames = 60L * 3600;
constexpr int64_t MaxOffsetDays = 3'652'059;  // 0001-01-01 .. 9999-12-31
// Finger positions are screen fractions; a little beyond the edges is allowed for drags.
constexpr float MinFraction = -1.0f, MaxFraction = 2.0f;

// "+2h30m", "+45m", "+1d", "+90s" (a leading '-' moves back); nullopt when malformed or
// beyond the calendar.
std::optional<TimeSpan> ParseOffset(std::string_view text) {
    // The sign is mandatory: it is what tells an offset from a date in the clock command, which
    // tries this parser first.
    if (text.empty() || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    const int64_t sign = text[0] == '-' ? -1 : 1;
    int64_t ticks = 0;
    size_t i = 1;
    // A lone sign is refused here; the loop below would not run and would give a zero offset.
    if (i == text.size()) return std::nullopt;
    // Each pass reads one number and its unit and adds them up, so units may come in any order or
    // repeat: "+2h30m" is 2 hours plus 30 minutes, and "+1h1h" is two hours.
    while (i < text.size()) {
        int64_t n = 0;
        size_t digits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            n = n * 10 + (text[i++] - '0');
            // Stopping at the thirteenth digit keeps n below 10^13, so the multiplication by ten
            // cannot overflow.
            if (++digits > 12) return std::nullopt;
        }
        // Refuses a unit without a number ("+h") and a number without a unit ("+90"); the second
        // test also keeps the switch from reading past the end.
        if (digits == 0 || i == text.size()) return std::nullopt;
        int64_t unit = 0;
        switch (text[i++]) {
            case 'd':
                unit = TimeSpan::TicksPerDay;
                break;
            case 'h':
                unit = TimeSpan::TicksPerHour;
                break;
            case 'm':
                unit = TimeSpan::TicksPerMinute;
                break;
            case 's':
                unit = TimeSpan::TicksPerSecond;
                break;
            default:
                return std::nullopt;
        }
        int64_t part = 0;
        // Twelve digits fit in n but not once scaled to days, so both the product and the running
        // sum are checked.
        if (__builtin_mul_overflow(n, unit, &part) || __builtin_add_overflow(ticks, part, &ticks))
            return std::nullopt;
    }
    // The limit is tested on the magnitude, before the sign is applied, so it is the same in both
    // directions.
    if (ticks > MaxOffsetDays * TimeSpan::TicksPerDay) return std::nullopt;
    return TimeSpan(sign * ticks);
}

// A finite number (not inf, nan or out of float range).
std::optional<float> ParseNumber(const std::string& s) {
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old value would
    // otherwise refuse a good number.
    errno = 0;
    const float v = std::strtof(s.c_str(), &end);
    // An empty string needs its own test, because end then points at the terminator just as after
    // a full parse. Trailing text such as "5s" leaves end on the 's' and is refused.
    if (s.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<float> ParseFraction(const std::string& s) {
    const auto v = ParseNumber(s);
    if (!v || *v < MinFraction || *v > MaxFraction) return std::nullopt;
    return v;
}

// One script run. It keeps references to its options, callbacks and host, so all three must
// outlive it.
class Session {
public:
    Session(const HeadlessOptions& options, const GameCallbacks& game, const ScriptHost& host)
        : options_(options), game_(game), host_(host) {}

    // Reads the script line by line until it ends, a command fails or something quits. A failed
    // command still goes through Stop, so the game hears of the quit and the state dump is written
    // even then.
    int Run() {
        clock_ = options_.clockStart;
        Start();
        std::string_view script = options_.script;
        if (script.starts_with("\xEF\xBB\xBF")) script.remove_prefix(3);  // a UTF-8 mark
        std::istringstream lines{std::string(script)};
        std::string line;
        int number = 0;
        while (std::getline(lines, line)) {
            // Counted before blank and comment lines are skipped, so messages give the line as an
            // editor shows it.
            ++number;
            // The cut is made at the first '#' anywhere in the line, so a name or path containing
            // one cannot be written in a script.
            if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
            std::istringstream words(line);
            std::vector<std::string> w;
            for (std::string word; words >> word;)
                w.push_back(word);
            if (w.empty()) continue;
            std::string why;
            if (!Command(w, why)) {
                std::fprintf(stderr, "%s line %d: %s\n", options_.scriptName.c_str(), number,
                             why.c_str());
                Stop();
                return 1;
            }
            if (quit_) break;
        }
        Stop();
        // A failed save or dump does not stop the script; it shows up here, even if a restart
        // followed it.
        return failed_ ? 1 : 0;
    }

private:
    // Builds a fresh world. Data path, seed, clock and screen size are set before the host and
    // then the game are called, so both find them in place. A restart seeds with the same number
    // again.
    void Start() {
        world_ = std::make_unique<World>();
        world_->dataPath = options_.dataDir;
        world_->random.Seed(options_.seed);
        auto clock = std::make_unique<ManualClock>(clock_);
        // The world takes over the clock on the next line; this plain pointer stays behind so that
        // commands can move the time.
        manualClock_ = clock.get();
        world_->SetClock(std::move(clock));
        Input::Of(*world_).SetScreenSize(options_.screenSize);
        if (host_.prepare) host_.prepare(*world_);
        game_.start(*world_);
        quit_ = false;
    }

    // Quit notification, state dump, world torn down. A save that failed in this run, or a
    // dump that could not be written, makes the run's exit status 1.
    void Stop() {
        // Without a world there is nothing to notify or dump.
        if (!world_) return;
        // The window closing, the game quitting or the quit command has already sent the
        // notification; this keeps it to one per world.
        if (!quitSent_) world_->SendApplicationQuit();
        quitSent_ = false;
        if (game_.failures) {
            // Asked after the quit notification, so that a save made in answer to it can be
            // reported too.
            if (const std::string failure = game_.failures(*world_); !failure.empty()) {
                std::fprintf(stderr, "%s: %s\n", options_.scriptName.c_str(), failure.c_str());
                failed_ = true;
            }
        }
        // Runs for each world that ends, so after a restart the later dump goes to the same path
        // as the earlier one.
        if (!options_.dumpStatePath.empty() && game_.dumpState) {
            const std::string text = game_.dumpState(*world_);
            std::string error;
            if (!WriteFileAtomically(options_.dumpStatePath,
                                     {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                                     error)) {
                Log::Error("Could not write the state dump: " + error);
                failed_ = true;
            }
        }
        // The time must be read before the reset, which destroys the clock along with its world.
        // The next Start continues from it, not from the configured start.
        clock_ = manualClock_->Now();
        world_.reset();
    }

    // Runs up to n frames and ends early once quit_ is set; later calls then do nothing, so a
    // command that runs frames in several places can finish without checking.
    void Frames(long n) {
        for (long i = 0; i < n && !quit_; ++i) {
            // Paused turns still count towards n. Each moves the clock by 1/60 s × 10^7 = 166666
            // ticks, the fraction dropped, so sixty of them fall 40 ticks short of a second.
            if (world_->paused()) {
                // A paused application runs no frames; only the device clock moves on.
                manualClock_->Advance(TimeSpan(static_cast<int64_t>(FrameSeconds * 1e7)));
                continue;
            }
            // The comma expression steps the world and yields true, so the default frame never
            // reports a closed window.
            const bool open = host_.frame ? host_.frame(*world_, FrameSeconds)
                                          : (world_->Step(FrameSeconds), true);
            // Comes after the frame has used the input, and before the quit test, so the last
            // frame ends its input too. Paused turns skip it.
            Input::Of(*world_).EndFrame();
            if (!open || world_->quitRequested()) {  // the window closed, or the game quits
                world_->SendApplicationQuit();
                quitSent_ = quit_ = true;
                return;
            }
        }
    }

    // Flips y, since pixels count from the bottom left. On a 1080 × 1920 screen, (0.25, 0.25)
    // becomes (270, 1440).
    glm::vec2 Pixels(float fx, float fy) const {
        const glm::vec2 size = Input::Of(*world_).screenSize();
        return {fx * size.x, (1.0f - fy) * size.y};  // scripts use top-left fractions
    }

    // The scene is built when the world starts and its objects come alive on the first frame:
    // a command that names something runs that frame first.
    void FirstFrame() {
        // Costs one frame on a new world and nothing afterwards, so a script's frame count can
        // differ by one depending on its first command.
        if (world_->frameCount() == 0) Frames(1);
    }

    // Reads the finger position from the words starting at index at: either one @NAME word or two
    // fractions. On failure why is set and out is left alone. A name containing spaces does not
    // fit the one-word form.
    bool Point(const std::vector<std::string>& w, size_t at, glm::vec2& out, std::string& why) {
        if (w.size() == at + 1 && w[at].starts_with("@")) {
            FirstFrame();
            const std::string name = w[at].substr(1);
            if (!world_->Find(name)) {
                why = "there is no scene object named " + name;
                return false;
            }
            std::optional<glm::vec2> p;
            // Without the callback p stays empty, and the command fails below as if the object
            // were off screen.
            if (game_.screenPointOf) p = game_.screenPointOf(*world_, name);
            if (!p) {
                why = "cannot place the finger on " + name + ": it is not on screen";
                return false;
            }
            out = *p;
            return true;
        }
        if (w.size() != at + 2) {
            why = "expected X Y (screen fractions) or @NAME";
            return false;
        }
        const auto x = ParseFraction(w[at]), y = ParseFraction(w[at + 1]);
        if (!x || !y) {
            why = "expected X Y as screen fractions (numbers from -1 to 2)";
            return false;
        }
        out = Pixels(*x, *y);
        return true;
    }

    using Words = std::vector<std::string>;

    bool Wait(const Words& w, std::string& why) {
        const auto s = ParseNumber(w[1]);
        if (!s || *s < 0 || *s > MaxWaitSeconds)
            return (why = "wait needs a number of seconds from 0 to 3600", false);
        // Rounds to the nearest frame: 0.5 s gives 30.5, cut to 30 frames, while 0.008 s gives
        // 0.98 and runs none.
        Frames(static_cast<long>(*s * 60.0f + 0.5f));
        return true;
    }
    bool FrameCount(const Words& w, std::string& why) {
        const auto n = ParseNumber(w[1]);
        // The trunc test refuses fractions such as 2.5, which the cast below would silently
        // shorten.
        if (!n || *n < 0 || *n > static_cast<float>(MaxFrames) || std::trunc(*n) != *n)
            return (why = "frames needs a whole count from 0 to 216000", false);
        Frames(static_cast<long>(*n));
        return true;
    }
    // Runs no frame after the touch, so a script must follow it with wait or frames for the game
    // to step with the finger down.
    bool Down(const Words& w, std::string& why) {
        glm::vec2 p;
        if (!Point(w, 1, p, why)) return false;
        Input::Of(*world_).FingerDown(0, p);
        return true;
    }
    bool Tap(const Words& w, std::string& why) {
        if (!Down(w, why)) return false;
        // This frame keeps the touch and the lift apart, so the game steps once with the finger
        // down.
        Frames(1);
        Input::Of(*world_).FingerUp(0);
        Frames(1);
        return true;
    }
    bool Move(const Words& w, std::string& why) {
        glm::vec2 p;
        // Any other word count falls through to Point, which refuses "by" as a coordinate.
        if (w.size() == 4 && w[1] == "by") {  // a swipe's step from where the finger is
            const auto dx = ParseFraction(w[2]), dy = ParseFraction(w[3]);
            if (!dx || !dy) return (why = "expected move by DX DY as screen fractions", false);
            Input& input = Input::Of(*world_);
            // A step has to lose the offset that the y flip adds, hence the subtraction. With 1920
            // pixels of height, a dy of 0.1 gives 1728 - 1920 = -192, which is downwards.
            p = input.mousePosition() + Pixels(*dx, *dy) - Pixels(0.0f, 0.0f);
            input.FingerMove(0, p);
            return true;
        }
        if (!Point(w, 1, p, why)) return false;
        Input::Of(*world_).FingerMove(0, p);
        return true;
    }
    bool Up(const Words&, std::string&) {
        Input::Of(*world_).FingerUp(0);
        return true;
    }
    bool Press(const Words& w, std::string& why) {
        std::string name = w[1];
        // The line was split on whitespace, so the name is joined again with single spaces; a run
        // of spaces in the script becomes one.
        for (size_t i = 2; i < w.size(); ++i)
            name += " " + w[i];
        if (!game_.pressControl)
            return (why = "there is no interface control named " + name, false);
        FirstFrame();
        if (!game_.pressControl(*world_, name, why)) return false;
        // Gives the game one frame to act on the click before the next command.
        Frames(1);
        return true;
    }
    bool KeyPress(const Words& w, std::string& why) {
        if (w[1] != "escape") return (why = "the only key is escape", false);
        Input::Of(*world_).KeyDown(Key::Escape);
        return true;
    }
    // From here on, frames and wait move just the device clock, until resume.
    bool Pause(const Words&, std::string&) {
        world_->SendApplicationPause(true);
        return true;
    }
    bool Resume(const Words&, std::string&) {
        world_->SendApplicationPause(false);
        return true;
    }
    // A file dropped on the window, as the player drops one.
    bool Drop(const Words& w, std::string& why) {
        std::vector<uint8_t> bytes;
        // Files are read up to a limit of 64 MiB; why is filled by the reader.
        if (!ReadWholeFile(w[1], bytes, why, size_t{64} << 20)) return false;
        // The game is given the bare file name, so "saves/a.json" arrives as "a.json".
        const size_t slash = w[1].find_last_of('/');
        world_->Service<FileExchange>().Give(
            slash == std::string::npos ? w[1] : w[1].substr(slash + 1), bytes);
        Frames(1);
        return true;
    }
    bool QuitCommand(const Words&, std::string&) {
        world_->SendApplicationQuit();
        // Tells Stop that the notification is out; quit_ then ends the script loop.
        quitSent_ = true;
        quit_ = true;
        return true;
    }
    bool ClockCommand(const Words& w, std::string& why) {
        // A date has no leading sign, so it fails as an offset and is tried as a date next.
        if (const auto offset = ParseOffset(w[1])) {
            manualClock_->Advance(*offset);
            return true;
        }
        if (const auto at = DateTime::Parse(w[1])) {
            manualClock_->Set(*at);
            return true;
        }
        return (why = "clock needs +2h30m style offsets (at most the whole calendar, " +
                      std::to_string(MaxOffsetDays) + "d) or YYYY-MM-DDTHH:MM:SS",
                false);
    }
    bool Screenshot(const Words& w, std::string& why) {
        if (!host_.screenshot) {
            std::fprintf(stderr,
                         "screenshot %s: the headless host does not draw; nothing written\n",
                         w[1].c_str());
            // Counts as success, so a script with screenshots also runs on a host that cannot
            // draw.
            return true;
        }
        return host_.screenshot(*world_, w[1], why);
    }
    bool Dump(const Words& w, std::string& why) {
        // Unlike the dump written at exit, a failure here is a command error: it stops the script,
        // unless the command was run through try.
        if (!game_.liveState) return (why = "this game describes no live state", false);
        const std::string text = game_.liveState(*world_);
        std::string error;
        if (!WriteFileAtomically(w[1], {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                                 error))
            return (why = "could not write the dump: " + error, false);
        return true;
    }
    bool Restart(const Words&, std::string&) {
        // Stop has to come first: it sends the quit notification, on which the game may save, and
        // stores the clock that Start reads.
        Stop();
        Start();
        return true;
    }
    // Runs the rest of the line as a command; one that cannot be done is noted and the script
    // goes on (a malformed or unknown command is still a mistake).
    bool Try(const Words& w, std::string& why) {
        // Never empty, because the table demands at least one word after try; Row relies on that
        // when it reads the first word.
        const Words rest(w.begin() + 1, w.end());
        const CommandRow* row = Row(rest, why);
        // The reason goes into why, so a bad command fails the script, while a refusal by the
        // command itself is just printed below.
        if (!row) return false;
        if (row->run == &Session::Try) return (why = "try cannot try itself", false);
        std::string refusal;
        if (!(this->*row->run)(rest, refusal))
            std::fprintf(stderr, "%s: not done: %s\n", options_.scriptName.c_str(),
                         refusal.c_str());
        return true;
    }

public:
    // The script language: one row per command, with the number of words after its name
    // (-1: one or more) and the help line `murkle --help-script` prints.
    struct CommandRow {
        const char* name;
        // The handlers index their words without checking the size, so this count is what protects
        // them; a handler reading a second word needs a fitting value here.
        int words;
        const char* usage;
        // All handlers share this signature, including those that use neither argument, so that
        // one table can hold them.
        bool (Session::*run)(const Words&, std::string&);
    };
    // Dispatch and help both read this table, so a new command needs just a handler and a row. The
    // help text keeps the row order.
    static constexpr CommandRow Commands[] = {
        {"wait", 1, "wait SECONDS              run frames (1/60 s each) for that long",
         &Session::Wait},
        {"frames", 1, "frames N                  run N frames", &Session::FrameCount},
        {"down", -1,
         "down X Y | down @NAME     the first finger down, at screen fractions (0,0 "
         "top left) or on a named scene object",
         &Session::Down},
        {"move", -1,
         "move X Y | move @NAME | move by DX DY   the first finger moves (by DX DY: from "
         "where it is, in screen fractions)",
         &Session::Move},
        {"up", 0, "up                        the first finger lifts", &Session::Up},
        {"tap", -1, "tap X Y | tap @NAME       down, one frame, up, one frame", &Session::Tap},
        {"press", -1, "press NAME                click an interface control by name or label",
         &Session::Press},
        {"key", 1, "key escape                the back key", &Session::KeyPress},
        {"pause", 0, "pause                     the application goes to the background",
         &Session::Pause},
        {"resume", 0, "resume                    the application comes back", &Session::Resume},
        {"drop", 1, "drop FILE                 a file dropped on the window (a save to import)",
         &Session::Drop},
        {"quit", 0, "quit                      the application quits (and saves)",
         &Session::QuitCommand},
        {"clock", 1, "clock +2h30m | clock 2026-12-24T08:00:00   move the device clock",
         &Session::ClockCommand},
        {"screenshot", 1, "screenshot FILE           a PNG of the frame (headless: reported only)",
         &Session::Screenshot},
        {"dump", 1, "dump FILE                 the live state as JSON, mid-run", &Session::Dump},
        {"restart", 0, "restart                   quit, then start again from what is on disk",
         &Session::Restart},
        {"try", -1,
         "try COMMAND ...           run the command; if it cannot be done (no such control, "
         "nothing there), say so and go on",
         &Session::Try},
    };

private:
    // The command's row once its words fit it; nullptr with the reason otherwise.
    static const CommandRow* Row(const Words& w, std::string& why) {
        for (const CommandRow& row : Commands) {
            if (w[0] != row.name) continue;
            const int words = static_cast<int>(w.size()) - 1;
            // An exact count must match and -1 asks for one or more: "wait" alone and "wait 1 2"
            // are both malformed, while "press New Game" fits.
            if (row.words >= 0 ? words != row.words : words < 1)
                return (why = std::string("malformed command; usage: ") + row.usage, nullptr);
            return &row;
        }
        why = "unknown command '" + w[0] + "' (murkle --help-script lists them)";
        return nullptr;
    }

    bool Command(const Words& w, std::string& why) {
        const CommandRow* row = Row(w, why);
        // A null row ends the expression before the call, with why already set by Row.
        return row && (this->*row->run)(w, why);
    }

    const HeadlessOptions& options_;
    const GameCallbacks& game_;
    const ScriptHost& host_;
    std::unique_ptr<World> world_;
    // Owned by world_, and valid just as long as that world exists.
    ManualClock* manualClock_ = nullptr;
    // The time handed from one world to the next; while a world runs, the manual clock is the
    // current one.
    DateTime clock_;
    // Ends both the frame loop and the script loop; Start clears it for the new world.
    bool quit_ = false;
    bool quitSent_ = false;
    bool failed_ = false;  // a save or the state dump failed: the run ends with status 1
};

}  // namespace

std::string ScriptHelp() {
    std::string text = "Script commands, one per line ('#' starts a comment):\n";
    for (const Session::CommandRow& row : Session::Commands)
        text += "  " + std::string(row.usage) + "\n";
    return text;
}

// The session lasts for this one expression, so the references it holds stay valid throughout.
int RunScript(const HeadlessOptions& options, const GameCallbacks& game, const ScriptHost& host) {
    return Session(options, game, host).Run();
}

int RunHeadless(const HeadlessOptions& options, const GameCallbacks& game) {
    // No pixels, but the same scene walk as a drawing host, so scripted sessions exercise it.
    std::unique_ptr<render::Renderer> renderer = render::CreateNullRenderer();
    // frame and screenshot stay unset, which selects the plain world step and the printed notice.
    ScriptHost host;
    // Called for each new world, so the draw hook is there again after a restart. It captures the
    // renderer by reference, which is sound because the renderer outlives the whole run.
    host.prepare = [&](World& world) {
        world.drawHook = [&renderer, &world] { renderer->Render(world); };
    };
    return RunScript(options, game, host);
}

}  // namespace engine
