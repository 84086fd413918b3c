#pragma once
// Offset paths of shakes and punches: points reached at equal steps of progress, as offsets from
// the start value. The first and the last point are zero, so both end exactly where they began.
#include <vector>

#include "platform/engine/BlockPool.h"

#include "platform/engine/Math.h"

namespace engine {

// A path of offsets, kept in pooled blocks: a failed push shakes on every try.
using PathPoints = std::vector<Vec3, pool::Allocator<Vec3>>;

class Random;

// Number of steps of a shake or punch path: vibrato per second of duration, at least 2.
int PathSteps(double duration, int vibrato);

// Each point swings to the opposite side of the last one, turned by up to randomness degrees;
// with fadeOut the swings shrink linearly to nothing.
PathPoints MakeShakePath(double duration, Vec3 strength, int vibrato, float randomness, bool fadeOut,
                                Random& random);

// Swings out to punch, then back past the start by elasticity times a shrinking amount.
PathPoints MakePunchPath(Vec3 punch, double duration, int vibrato, float elasticity);

// Linear between the points; t is clamped to [0, 1].
Vec3 SamplePath(const PathPoints& points, double t);

}  // namespace engine
