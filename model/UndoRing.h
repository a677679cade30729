#pragma once
// The undo histories are rings of a fixed number of steps: the next and the previous index wrap
// around.

#include <cstdint>

namespace UndoRedo {

constexpr int32_t RingNext(int32_t index, int32_t steps) {
    return (index + 1) % steps;
}
constexpr int32_t RingPrevious(int32_t index, int32_t steps) {
    return (index + steps - 1) % steps;
}

} // namespace UndoRedo
