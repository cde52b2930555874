// Writing the pet's clips by bone: Motion wraps ClipBuilder with one call per bone, keys as
// (time, value) pairs, smooth unless told. Arms are keyed as (raise, forward, twist) degrees,
// the same for both sides: raise lifts the arm out and up from hanging, forward swings it toward
// the camera. Everything rests at zero (scales at one), so keys read as moves from the rest pose.
// The scythe hand keeps the scythe upright whatever the arm does, unless a clip swings it: its
// own keys (HandR) then turn the scythe from upright, in the screen's plane for z.
#pragma once

#include <string>
#include <vector>

#include "content/pet/pet_internal.h"

namespace murkle::content::pet {

using Keys = std::vector<engine::anim::Vec3Key>;

class Motion {
public:
    Motion(std::string name, float length, bool loop = false) : builder_(std::move(name)) {
        builder_.Length(length).Loop(loop);
    }

    // The whole pet: position (hops, sways), squash and stretch (about the floor point), turn.
    Motion& Move(const Keys& k) { return Add(BodyPath, "localPosition", k); }
    Motion& Squash(const Keys& k) { return Add(BodyPath, "localScale", k); }
    Motion& Turn(const Keys& k,
                 engine::anim::Interpolation i = engine::anim::Interpolation::Smooth) {
        return Add(BodyPath, "localEulerAngles", k, i);
    }
    // Euler angles in degrees: x nods (negative forward/down), y turns, z tilts.
    Motion& Chest(const Keys& k) { return Add(ChestPath, "localEulerAngles", k); }
    Motion& Head(const Keys& k) { return Add(HeadPath, "localEulerAngles", k); }
    Motion& ArmL(const Keys& k) { return Add(ArmLPath, "localEulerAngles", Arm(k, 1.0f)); }
    Motion& ArmR(const Keys& k) {
        armR_ = Arm(k, -1.0f);
        return Add(ArmRPath, "localEulerAngles", armR_);
    }
    Motion& Arms(const Keys& k) { return ArmL(k).ArmR(k); }
    Motion& HandL(const Keys& k) { return Add(HandLPath, "localEulerAngles", k); }
    // Turns of the scythe from upright.
    Motion& HandR(const Keys& k) {
        handR_ = k;
        return *this;
    }
    // The hand's own turn, the scythe going round with the arm (a twirl).
    Motion& SpinHandR(const Keys& k) {
        spun_ = true;
        return Add(HandRPath, "localEulerAngles", k, engine::anim::Interpolation::Linear);
    }
    Motion& Cloak(const Keys& k) { return Add(CloakPath, "localScale", k); }
    Motion& CloakTurn(const Keys& k) { return Add(CloakPath, "localEulerAngles", k); }
    Motion& Hem(const Keys& k) { return Add(HemPath, "localScale", k); }
    Motion& Event(float time, std::string name, std::string parameter = {}) {
        builder_.Event(time, std::move(name), std::move(parameter));
        return *this;
    }
    engine::anim::ClipPtr Build();

private:
    Motion& Add(const char* path, const char* property, const Keys& k,
                engine::anim::Interpolation i = engine::anim::Interpolation::Smooth) {
        builder_.Vec3(path, property, k, i);
        return *this;
    }
    // Raise turns about z (outward is +z on the left, -z on the right), forward about x.
    static Keys Arm(const Keys& k, float side) {
        Keys out;
        for (const auto& key : k)
            out.push_back({key.time, {key.value.y, side * key.value.z, side * key.value.x}});
        return out;
    }
    engine::anim::ClipBuilder builder_;
    Keys armR_, handR_;
    bool spun_ = false;
};

}  // namespace murkle::content::pet
