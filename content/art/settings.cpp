// The six settings' shared tones: the decoration ground's colour as the camera sees it lit, and
// what lies beyond it, so a background picture's own ground continues the model's.
#include "content/art/art_internal.h"

namespace murkle::content::art {

const std::vector<SettingTones>& Settings() {
    static const std::vector<SettingTones> settings = {
        {Setting::Grave, "grave", {0.24f, 0.27f, 0.25f, 1}, {0.30f, 0.24f, 0.34f, 1}},
        {Setting::Moon, "moon", {0.22f, 0.25f, 0.34f, 1}, {0.14f, 0.18f, 0.32f, 1}},
        {Setting::Forest, "forest", {0.15f, 0.26f, 0.19f, 1}, {0.22f, 0.34f, 0.33f, 1}},
        {Setting::Cliff, "cliff", {0.27f, 0.37f, 0.24f, 1}, {0.30f, 0.30f, 0.46f, 1}},
        {Setting::Beach, "beach", {0.52f, 0.47f, 0.42f, 1}, {0.10f, 0.17f, 0.32f, 1}},
        {Setting::Temple, "temple", {0.36f, 0.30f, 0.31f, 1}, {0.36f, 0.20f, 0.30f, 1}},
    };
    return settings;
}

const SettingTones& TonesOf(Setting setting) {
    for (const SettingTones& t : Settings())
        if (t.setting == setting) return t;
    return Settings().front();
}

}  // namespace murkle::content::art
