#pragma once

#include "engine/core/Fields.h"

#include <array>

namespace floorbound {

// The standard easing functions. "In" eases out of the start, "Out" into the end, "InOut" both; Back
// overshoots, Elastic oscillates, Bounce rebounds off the end value.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

constexpr auto EnumEntries(Ease) {
    using Entry = EnumEntry<Ease>;
    return std::array{
        Entry{Ease::Linear, "Linear"},           Entry{Ease::InSine, "InSine"},
        Entry{Ease::OutSine, "OutSine"},         Entry{Ease::InOutSine, "InOutSine"},
        Entry{Ease::InQuad, "InQuad"},           Entry{Ease::OutQuad, "OutQuad"},
        Entry{Ease::InOutQuad, "InOutQuad"},     Entry{Ease::InCubic, "InCubic"},
        Entry{Ease::OutCubic, "OutCubic"},       Entry{Ease::InOutCubic, "InOutCubic"},
        Entry{Ease::InQuart, "InQuart"},         Entry{Ease::OutQuart, "OutQuart"},
        Entry{Ease::InOutQuart, "InOutQuart"},   Entry{Ease::InQuint, "InQuint"},
        Entry{Ease::OutQuint, "OutQuint"},       Entry{Ease::InOutQuint, "InOutQuint"},
        Entry{Ease::InExpo, "InExpo"},           Entry{Ease::OutExpo, "OutExpo"},
        Entry{Ease::InOutExpo, "InOutExpo"},     Entry{Ease::InCirc, "InCirc"},
        Entry{Ease::OutCirc, "OutCirc"},         Entry{Ease::InOutCirc, "InOutCirc"},
        Entry{Ease::InBack, "InBack"},           Entry{Ease::OutBack, "OutBack"},
        Entry{Ease::InOutBack, "InOutBack"},     Entry{Ease::InElastic, "InElastic"},
        Entry{Ease::OutElastic, "OutElastic"},   Entry{Ease::InOutElastic, "InOutElastic"},
        Entry{Ease::InBounce, "InBounce"},       Entry{Ease::OutBounce, "OutBounce"},
        Entry{Ease::InOutBounce, "InOutBounce"},
    };
}

// The eased progress for progress `t`: t is clamped to [0, 1] (NaN counts as 0), and the ends map
// exactly to 0 and 1. Back and Elastic leave [0, 1] in between.
float Evaluate(Ease ease, float t);

} // namespace floorbound
