// Place-value tasks: which digit stands at a named place after the comma.

#include "core/exercise/ExerciseKind.h"
#include "core/exercise/generators/Basics.h"
#include "core/number/Decimal.h"
#include "core/number/Random.h"

#include <cstdlib>

namespace kommaflink {

namespace {

// Places after the comma as the number is written: trailing zeros are dropped, one place stays.
int32_t WrittenPlaces(const Decimal& n) {
    int32_t places = -n.exponent;
    int32_t digits = std::abs(n.mantissa);
    while (places > 1 && digits % 10 == 0) {
        digits /= 10;
        --places;
    }
    return places;
}

} // namespace

TaskContent MakePlaceValueTask(const TaskRequest&, int32_t, Random& random) {
    PlaceValueData placeValue;
    // The asked place is followed by at least one more written digit: the task never asks the last
    // digit, or a missing one.
    do {
        placeValue.Number = MakeDecimal(random.Next(100000) + 1, -5);
        placeValue.Place = random.Next(static_cast<int32_t>(PlaceNames.size())) + 1;
    } while (placeValue.Place >= WrittenPlaces(placeValue.Number));
    return placeValue;
}

} // namespace kommaflink
