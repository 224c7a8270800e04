// The three rewarded-video networks, in the order in which they are asked for a video.
#pragma once

namespace VESPER {

enum VideoAdName : int {
    CHARTBOOST = 0,
    ADCOLONY = 1,
    VUNGLE = 2,
};

}  // namespace VESPER
