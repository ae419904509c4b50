#include "engine/physics/SegmentDistance.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr btScalar Degenerate = btScalar(1e-12);  // a squared length below this is taken for a point

btScalar clamp01(btScalar x) { return std::clamp(x, btScalar(0), btScalar(1)); }

// The squared distance from the point to the box.
btScalar pointBoxDistanceSquared(const btVector3& point, const btVector3& half) {
    btScalar sum = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar outside = std::max(btFabs(point[i]) - half[i], btScalar(0));
        sum += outside * outside;
    }
    return sum;
}

}  // namespace

btScalar segmentSegmentDistanceSquared(const btVector3& p0, const btVector3& p1, const btVector3& q0,
                                       const btVector3& q1) {
    // The closest points p0 + s (p1 - p0) and q0 + t (q1 - q0), s and t in [0, 1] (Ericson, Real-Time Collision
    // Detection, 5.1.9).
    const btVector3 d1 = p1 - p0;
    const btVector3 d2 = q1 - q0;
    const btVector3 r = p0 - q0;
    const btScalar a = d1.dot(d1);
    const btScalar e = d2.dot(d2);
    const btScalar f = d2.dot(r);
    btScalar s = 0;
    btScalar t = 0;
    if (a <= Degenerate && e <= Degenerate) return r.length2();
    if (a <= Degenerate) {
        t = clamp01(f / e);
    } else {
        const btScalar c = d1.dot(r);
        if (e <= Degenerate) {
            s = clamp01(-c / a);
        } else {
            const btScalar b = d1.dot(d2);
            const btScalar denominator = a * e - b * b;  // 0 for parallel segments: any s will do, 0 is taken
            s = denominator > 0 ? clamp01((b * f - c * e) / denominator) : btScalar(0);
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = clamp01((b - c) / a);
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).length2();
}

btScalar segmentBoxDistanceSquared(const btVector3& p0, const btVector3& p1, const btVector3& half) {
    return segmentBoxClosest(p0, p1, half).distanceSquared;
}

SegmentBoxClosest segmentBoxClosest(const btVector3& p0, const btVector3& p1, const btVector3& half) {
    // Along the segment the squared distance is convex and, between the points where the segment crosses a face
    // plane of the box, a quadratic. Its least value is at one of those points, an end, or the lowest point of
    // one of the quadratics.
    const btVector3 d = p1 - p0;
    const auto at = [&](btScalar t) { return pointBoxDistanceSquared(p0 + d * t, half); };
    std::array<btScalar, 8> breaks{};
    std::size_t count = 0;
    breaks[count++] = 0;
    breaks[count++] = 1;  // the crossings go between these two
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) <= btScalar(1e-12)) continue;
        for (const btScalar plane : {-half[i], half[i]}) {
            const btScalar t = (plane - p0[i]) / d[i];
            if (!(t > 0 && t < 1)) continue;
            std::size_t slot = count++;  // kept in order as they come (at most eight); breaks[0] is 0 < t
            for (; breaks[slot - 1] > t; --slot) breaks[slot] = breaks[slot - 1];
            breaks[slot] = t;
        }
    }
    SegmentBoxClosest best{0, at(0)};
    const auto consider = [&](btScalar t) {
        const btScalar distance2 = at(t);
        if (distance2 < best.distanceSquared) best = {t, distance2};
    };
    for (std::size_t k = 1; k < count; ++k) {
        consider(breaks[k]);
        const btScalar lo = breaks[k - 1];
        const btScalar hi = breaks[k];
        if (!(hi > lo)) continue;
        // Which faces the segment is outside of is fixed within the piece; its middle tells.
        const btVector3 middle = p0 + d * (btScalar(0.5) * (lo + hi));
        btScalar slope = 0;
        btScalar curvature = 0;
        for (int i = 0; i < 3; ++i) {
            if (middle[i] > half[i]) {
                slope += d[i] * (p0[i] - half[i]);
                curvature += d[i] * d[i];
            } else if (middle[i] < -half[i]) {
                slope += d[i] * (p0[i] + half[i]);
                curvature += d[i] * d[i];
            }
        }
        if (curvature > 0) consider(std::clamp(-slope / curvature, lo, hi));
    }
    return best;
}

}  // namespace engine
