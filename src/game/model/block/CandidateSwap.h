#pragma once
// A possible move found by a board's move search: the cell to press and the neighbour to move to.
#include <memory>
#include <vector>

struct CandidateSwap {
    int originX = 0;
    int targetX = 0;
    int originY = 0;
    int targetY = 0;
    bool operator==(const CandidateSwap&) const = default;
};

// One candidate, or none when the board has no move. Shared, so a cached answer is the same list.
using CandidateList = std::shared_ptr<const std::vector<CandidateSwap>>;
