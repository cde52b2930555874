/*
 * Answers what the device offers, from the browser's page through small JavaScript functions in an
 * Emscripten build, and from environment variables and the host's vibrator flag elsewhere.
 */
#include <cctype>
#include <cstdlib>
#include <string>

#include "engine/services/services.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's language as its first two letters packed in an int (0: none).
EM_JS(int, BrowserLanguage, (), {
    var l = (navigator.language || "").toLowerCase();
    return l.length >= 2 ? (l.charCodeAt(0) << 8) | l.charCodeAt(1) : 0;
});
EM_JS(int, BrowserReducedMotion, (), {
    return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1
                                                                                              : 0;
});
EM_JS(int, BrowserCanVibrate, (), { return typeof navigator.vibrate == "function" ? 1 : 0; });
// An exception from the page ends here instead of reaching the C++ caller.
EM_JS(void, BrowserVibrate, (int ms), {
    try {
        navigator.vibrate(ms);
    } catch (e) {
    }
});
#endif

namespace engine {

Device& Device::Instance() {
    return World::Current().Service<Device>();
}

std::string Device::Language() const {
    std::string code;
#ifdef __EMSCRIPTEN__
    // Undoes the packing: "es" arrives as 101 * 256 + 115 = 25971, whose high byte gives 'e' and
    // low byte 's'.
    if (const int packed = BrowserLanguage())
        code = {static_cast<char>(packed >> 8), static_cast<char>(packed & 0xff)};
#else
    // The first variable that is set and not empty wins; an empty one falls through to the next.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) {
            code = value;
            break;
        }
#endif
    if (code.size() < 2 || code == "C" || code.starts_with("C.") || code == "POSIX") return "";
    std::string letters;
    for (char c : code.substr(0, 2))
        if (std::isalpha(static_cast<unsigned char>(c)))
            letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "es_ES.UTF-8" gives "es", while a code such as "e1" leaves one letter and counts as no
    // language.
    return letters.size() == 2 ? letters : "";
}

bool Device::PrefersReducedMotion() const {
#ifdef __EMSCRIPTEN__
    return BrowserReducedMotion() != 0;
#else
    return false;
#endif
}

bool Device::CanVibrate() const {
#ifdef __EMSCRIPTEN__
    return BrowserCanVibrate() != 0;
#else
    return vibrator;
#endif
}

void Device::Vibrate(int milliseconds) {
    if (!CanVibrate()) return;
    // Counted after the check, so refused requests leave the number unchanged.
    ++vibrations;
#ifdef __EMSCRIPTEN__
    BrowserVibrate(milliseconds);
#else
    (void)milliseconds;
#endif
}

}  // namespace engine
