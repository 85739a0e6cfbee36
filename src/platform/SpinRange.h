#pragma once

namespace penvora {

// A float spin edit's range: what the designers let a user set, and what a
// stored layout number must lie in to be read.
struct SpinRange {
    double min = 0;
    double max = 0;
    double limit(double value) const { return value < min ? min : (value > max ? max : value); }
};

} // namespace penvora
