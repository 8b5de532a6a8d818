#pragma once

#include "output/OutputList.h"

namespace trv {

// Stands between the walk of an export or a report and the window's
// current-row hook: it hears every step and passes on only the last, once
// the walk ends, failed walks included. The window cannot repaint during
// the walk, so the grid and the detail view end up showing the same, without
// fetching and showing every row on the way.
class WalkFollower {
public:
    explicit WalkFollower(CurrentRowHook target) : target_(std::move(target)) {}
    ~WalkFollower() {
        if (!target_ || last_ < 0)
            return;
        try {
            target_(last_);
        } catch (...) {
            // The window's own failure to follow must not hide the walk's.
        }
    }
    WalkFollower(const WalkFollower&) = delete;
    WalkFollower& operator=(const WalkFollower&) = delete;

    CurrentRowHook hook() {
        return [this](qsizetype position) { last_ = position; };
    }

private:
    CurrentRowHook target_;
    qsizetype last_ = -1;
};

} // namespace trv
