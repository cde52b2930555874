// The pet's clips kept on disk (content/kept.cpp): working out the scythe hand's
// turns and the curves of some forty clips is a good part of a start, and the clips come from
// this build's code alone, so the build's copy is read back as it was made.
#include <cstring>

#include "content/pet/pet_internal.h"

namespace murkle::content::pet {
namespace {

using engine::anim::AnimationClip;
using engine::anim::ClipPtr;

// Every clip of the set, in a fixed order; the size check keeps the list whole.
constexpr ClipPtr Clips::*const Fields[] = {
    &Clips::idleSad,      &Clips::idleCalm,     &Clips::idleHappy,     &Clips::lookAround,
    &Clips::hop,          &Clips::wave,         &Clips::yawn,          &Clips::twirl,
    &Clips::happyBounce,  &Clips::spin,         &Clips::wiggle,        &Clips::scytheSwing,
    &Clips::calmBounce,   &Clips::calmSpin,     &Clips::calmWiggle,    &Clips::calmSwing,
    &Clips::bellyInto,    &Clips::bellyLoop,    &Clips::bellyOut,      &Clips::highFiveRaise,
    &Clips::highFiveHold, &Clips::highFiveSlap, &Clips::highFiveDroop, &Clips::lieDown,
    &Clips::sleeping,     &Clips::wakeUp,       &Clips::reapReady,     &Clips::reap,
    &Clips::playReady,    &Clips::reachToy,     &Clips::reachBrush,    &Clips::reachBag,
    &Clips::watchToy,     &Clips::watchBag,     &Clips::catchHug,      &Clips::putDown,
    &Clips::headShake,    &Clips::punch,        &Clips::bagWin,        &Clips::proud,
    &Clips::surprise};
// Compares sizes only, which relies on Clips holding nothing but ClipPtr members and on each being
// listed once. The order of the list is the order of the clips in the stored bytes.
static_assert(sizeof(Fields) / sizeof(Fields[0]) * sizeof(ClipPtr) == sizeof(Clips),
              "every clip of Clips is kept");

class Writer {
public:
    // Copies the value's bytes as they lie in memory, so it is only for plain numbers. Enums and
    // flags are cast to a fixed width by the caller.
    template <class T>
    void Put(const T& value) {
        const auto* b = reinterpret_cast<const uint8_t*>(&value);
        out.insert(out.end(), b, b + sizeof(T));
    }
    // Chosen over the template for a string, whose object bytes would hold a pointer instead of
    // the text. The length goes first, in four bytes.
    void Put(const std::string& s) {
        Put(static_cast<uint32_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
    std::vector<uint8_t> out;
};

// Reads what Writer wrote, in the same order and types. It only views the bytes, so they must
// outlive it. After a failed read the position may already be past a length, so the caller has to
// give up.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : at_(bytes.data()), end_(at_ + bytes.size()) {}
    template <class T>
    bool Get(T& value) {
        // Compared with the bytes left before anything is read, so the pointer never passes the
        // end.
        if (sizeof(T) > Left()) return false;
        std::memcpy(&value, at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool Get(std::string& s) {
        uint32_t n = 0;
        if (!Get(n) || n > Left()) return false;
        s.assign(reinterpret_cast<const char*>(at_), n);
        at_ += n;
        return true;
    }
    // A count of things at least `each` bytes apiece, no more than the bytes left could hold.
    bool Count(uint32_t& n, size_t each) { return Get(n) && n <= Left() / each; }
    size_t Left() const { return static_cast<size_t>(end_ - at_); }

private:
    const uint8_t* at_;
    const uint8_t* end_;
};

// The order and widths here are the stored format, and Decode must change along with them.
void Encode(Writer& w, const AnimationClip& c) {
    w.Put(c.name);
    w.Put(c.length);
    w.Put(static_cast<uint8_t>(c.loop));
    w.Put(static_cast<uint32_t>(c.curves.size()));
    for (const engine::anim::Curve& curve : c.curves) {
        w.Put(curve.path);
        w.Put(curve.property);
        w.Put(static_cast<uint8_t>(curve.interpolation));
        w.Put(static_cast<uint32_t>(curve.keys.size()));
        for (const engine::anim::Keyframe& k : curve.keys) {
            w.Put(k.time);
            w.Put(k.value);
        }
    }
    w.Put(static_cast<uint32_t>(c.events.size()));
    for (const engine::anim::AnimationEvent& e : c.events) {
        w.Put(e.time);
        w.Put(e.functionName);
        w.Put(e.stringParameter);
        w.Put(e.floatParameter);
        w.Put(e.intParameter);
    }
}

bool Decode(Reader& r, AnimationClip& c) {
    uint8_t loop = 0;
    uint32_t curves = 0, events = 0;
    // 13 is the least a curve takes: two empty strings of 4 bytes each, 1 for the interpolation
    // and 4 for the key count. With 100 bytes left, a count above 7 is refused before the resize
    // could allocate for it.
    if (!r.Get(c.name) || !r.Get(c.length) || !r.Get(loop) || loop > 1 || !r.Count(curves, 13))
        return false;
    c.loop = loop == 1;
    c.curves.resize(curves);
    for (engine::anim::Curve& curve : c.curves) {
        uint8_t interpolation = 0;
        uint32_t keys = 0;
        // Smooth is the highest value accepted, so an enumerator added after it needs a new bound.
        // A key takes 8 bytes, its time and its value.
        if (!r.Get(curve.path) || !r.Get(curve.property) || !r.Get(interpolation) ||
            interpolation > static_cast<uint8_t>(engine::anim::Interpolation::Smooth) ||
            !r.Count(keys, 8))
            return false;
        curve.interpolation = static_cast<engine::anim::Interpolation>(interpolation);
        curve.keys.resize(keys);
        for (engine::anim::Keyframe& k : curve.keys)
            if (!r.Get(k.time) || !r.Get(k.value)) return false;
    }
    // An event takes at least 20 bytes: three numbers and two string lengths of 4 bytes each.
    if (!r.Count(events, 20)) return false;
    c.events.resize(events);
    for (engine::anim::AnimationEvent& e : c.events)
        if (!r.Get(e.time) || !r.Get(e.functionName) || !r.Get(e.stringParameter) ||
            !r.Get(e.floatParameter) || !r.Get(e.intParameter))
            return false;
    return true;
}

// On failure the clips may be partly filled, so the caller must drop them.
bool Decode(std::span<const uint8_t> bytes, Clips& clips) {
    Reader r(bytes);
    for (ClipPtr Clips::*field : Fields) {
        uint8_t present = 0;
        if (!r.Get(present) || present > 1) return false;
        // A clip that was null when written stays null.
        if (!present) continue;
        auto clip = std::make_shared<AnimationClip>();
        if (!Decode(r, *clip)) return false;
        clips.*field = std::move(clip);
    }
    // Bytes left over mean that the data does not match this layout, so they count as a failure
    // too.
    return r.Left() == 0;
}

}  // namespace

// Returns the stored clips if they decode in full. Otherwise it calls make and stores the result
// for the next time. Without a file it just calls make.
Clips KeptClips(const std::function<Clips()>& make) {
    static std::unique_ptr<content::KeptFile> kept;
    content::KeptFile* file = content::KeptFileIn(kept, "clips.cache");
    content::Digest digest;
    // The key comes from a fixed label of 9 characters and says nothing about the clips' contents.
    const uint64_t key = digest.Add("pet clips", 9);
    if (file)
        if (const auto bytes = file->Find(key)) {
            Clips clips;
            if (Decode(*bytes, clips)) {
                file->Used(key);
                return clips;
            }
        }
    Clips clips = make();
    if (file) {
        Writer w;
        for (ClipPtr Clips::*field : Fields) {
            w.Put(static_cast<uint8_t>(clips.*field != nullptr));
            if (clips.*field) Encode(w, *(clips.*field));
        }
        file->Put(key, std::move(w.out));
    }
    return clips;
}

}  // namespace murkle::content::pet
