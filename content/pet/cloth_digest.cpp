// Digests of the cloth shapes, so a kept copy of a cloth mesh is found only for the very shape
// it was made from.
#include "content/pet/pet_internal.h"

namespace murkle::content::pet {

uint64_t DigestOf(const DrapeShape& s) {
    content::Digest d;
    d.Add("drape", 5);
    d.Add(s.profile.data(), s.profile.size() * sizeof(s.profile[0]));
    for (float f : {s.depth, s.lift, s.tatter, s.backDrop, s.lining, s.liningTop, s.bandHeight})
        d.Add(&f, sizeof f);
    const int flags[2] = {s.points, s.sharp ? 1 : 0};
    d.Add(flags, sizeof flags);
    for (const glm::vec4& c : {s.outer, s.inner, s.band})
        d.Add(&c, sizeof c);
    return d.value;
}

uint64_t DigestOf(const HoodShape& s) {
    content::Digest d;
    d.Add("hood", 4);
    for (float f : {s.radius, s.opening.x, s.opening.y, s.peak, s.lean, s.thickness})
        d.Add(&f, sizeof f);
    const int band = s.rimBand ? 1 : 0;
    d.Add(&band, sizeof band);
    for (const glm::vec4& c : {s.outer, s.inner, s.rim})
        d.Add(&c, sizeof c);
    return d.value;
}

}  // namespace murkle::content::pet
