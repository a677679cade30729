#pragma once
// The bound of a test's wait for a state the program reaches in a few turns of its event loop (a
// window shown and ready, the focus at rest, the window manager caught up): far above what it takes
// on a machine with every core busy, a safety net only. A wait that runs out fails, naming the state.

namespace TestSupport {

inline constexpr int StateWithinMs = 30000;

} // namespace TestSupport
