/*
 * Settles by plain comparison, with no state kept between calls, where a name can stand beside a
 * blocked range.
 */
#include "map/RegionNamePlace.h"

std::optional<float> placeNameOff(float middle, const NameSpan& span, float blockedFrom, float blockedTo) {
    // The ends themselves count as clear, and a clear middle is returned without a look at the
    // span.
    if (middle <= blockedFrom || middle >= blockedTo) {
        return middle;
    }
    const bool fitsBefore = blockedFrom >= span.least;
    const bool fitsAfter = blockedTo <= span.most;
    // A tie goes to the lower end: 50 in a range of 40 to 60 gives 40 if both ends fit.
    if (fitsBefore && (!fitsAfter || middle - blockedFrom <= blockedTo - middle)) {
        return blockedFrom;
    }
    if (fitsAfter) {
        return blockedTo;
    }
    return std::nullopt;
}
