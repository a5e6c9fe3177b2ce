#pragma once

namespace Engine {

struct SettleOptions {
    // The screen counts as settled once it has stayed the same, with no animation running, this long.
    double settleSeconds = 1;
    // Time never runs longer than this in one settle, even while something still moves.
    double longestWaitSeconds = 30;
};

}  // namespace Engine
