/*
 * Builds a panel's open and close behaviour as one layer with two moving states and two resting
 * ones. Each state's clip runs between two points on a scale from hidden (0) to shown (1), and
 * triggers choose the direction. MakePanelController wraps that layer in a controller of its own.
 */
#include "engine/anim/panel.h"

#include "engine/anim/clip.h"

namespace engine::anim {
namespace {

// With the default settings, from 0 to 1 takes the scale from 0.85 to 1 and alpha from 0 to 1.
ClipPtr PanelClip(const PanelAnimation& p, const std::string& name, float from, float to,
                  float length) {
    const glm::vec3 scale[] = {p.hiddenScale, p.shownScale};
    const float alpha[] = {0.0f, p.shownAlpha};
    ClipBuilder clip(name);
    clip.Length(length);
    std::vector<Vec3Key> scaleKeys{{0.0f, glm::mix(scale[0], scale[1], from)}};
    std::vector<Keyframe> alphaKeys{{0.0f, alpha[0] + (alpha[1] - alpha[0]) * from}};
    // A resting state has length 0 and gets a single key, as a second would fall on the same time.
    if (length > 0.0f) {
        scaleKeys.push_back({length, glm::mix(scale[0], scale[1], to)});
        alphaKeys.push_back({length, alpha[0] + (alpha[1] - alpha[0]) * to});
    }
    clip.Vec3(p.target, "localScale", scaleKeys, Interpolation::Smooth);
    if (p.fade) clip.Curve(p.target, "color.a", alphaKeys, Interpolation::Smooth);
    return clip.Build();
}

}  // namespace

LayerBuilder& AddPanelLayer(ControllerBuilder& builder, const PanelAnimation& p) {
    // The builder must not have declared these names already, or each repeat is logged as an
    // error.
    builder.Trigger("Open").Trigger("Close").Trigger("On").Trigger("Off");
    LayerBuilder& layer = builder.Layer("Base");
    layer.State("Opening", PanelClip(p, "Opening", 0, 1, p.duration))
        .State("Shown", PanelClip(p, "Shown", 1, 1, 0))
        .State("Closing", PanelClip(p, "Closing", 1, 0, p.duration))
        .State("Hidden", PanelClip(p, "Hidden", 0, 0, 0))
        .Default(p.startShown ? "Shown" : "Hidden");
    // With no condition, the end of the clip alone moves the panel on to its resting state.
    layer.Transition("Opening", "Shown").ExitTime(1);
    layer.Transition("Closing", "Hidden").ExitTime(1);
    // The default 0.25 s gives a fade of 0.1 s.
    const float interrupt = p.duration * 0.4f;  // a short fade when turning back half way
    for (const char* in : {"Open", "On"}) {
        layer.Transition("Hidden", "Opening").When(in);
        layer.Transition("Closing", "Opening").When(in).Duration(interrupt);
        // Opening has no transition that tests an "in" trigger, so one set during it is left for
        // this self-transition to consume.
        layer.Transition("Shown", "Shown").When(in);
    }
    for (const char* out : {"Close", "Off"}) {
        layer.Transition("Shown", "Closing").When(out);
        layer.Transition("Opening", "Closing").When(out).Duration(interrupt);
        layer.Transition("Hidden", "Hidden").When(out);
    }
    return layer;
}

ControllerPtr MakePanelController(const PanelAnimation& panel) {
    ControllerBuilder builder(panel.name);
    AddPanelLayer(builder, panel);
    return builder.Build();
}

}  // namespace engine::anim
