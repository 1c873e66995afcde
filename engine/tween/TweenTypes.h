#pragma once

#include "engine/core/Fields.h"

#include <array>

namespace floorbound {

// What a tween animates. Move and Jump work in world space, the Local kinds and Scale in the parent's
// space. Punch kinds swing out by a vector and settle back where they began; Shake kinds jitter
// around where they began, dying down towards the end. Fade drives a Fadeable (engine/tween/Fadeable.h).
enum class TweenType {
    Move,
    LocalMove,
    Jump,
    Scale,
    Rotate,
    LocalRotate,
    Fade,
    PunchPosition,
    PunchScale,
    PunchRotation,
    ShakePosition,
    ShakeScale,
    ShakeRotation,
};

constexpr auto EnumEntries(TweenType) {
    using Entry = EnumEntry<TweenType>;
    return std::array{
        Entry{TweenType::Move, "Move"},
        Entry{TweenType::LocalMove, "LocalMove"},
        Entry{TweenType::Jump, "Jump"},
        Entry{TweenType::Scale, "Scale"},
        Entry{TweenType::Rotate, "Rotate"},
        Entry{TweenType::LocalRotate, "LocalRotate"},
        Entry{TweenType::Fade, "Fade"},
        Entry{TweenType::PunchPosition, "PunchPosition"},
        Entry{TweenType::PunchScale, "PunchScale"},
        Entry{TweenType::PunchRotation, "PunchRotation"},
        Entry{TweenType::ShakePosition, "ShakePosition"},
        Entry{TweenType::ShakeScale, "ShakeScale"},
        Entry{TweenType::ShakeRotation, "ShakeRotation"},
    };
}

// How a looping tween starts its next pass: from the beginning, or back the way it came.
enum class LoopType { Restart, Yoyo };

constexpr auto EnumEntries(LoopType) {
    return std::array{EnumEntry<LoopType>{LoopType::Restart, "Restart"},
                      EnumEntry<LoopType>{LoopType::Yoyo, "Yoyo"}};
}

// Which objects an operation by id reaches: the object alone, or the object and everything below it.
enum class TweenScope { object, objectAndChildren };

} // namespace floorbound
