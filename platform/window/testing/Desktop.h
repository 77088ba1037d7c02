#pragma once
// What a person sees of the windows on the test's X server, read the same way with a window
// manager or without one: under a reparenting manager the root's children are its frames, so the
// stacking order comes from the manager's own list of its clients.
#include <cstdint>
#include <vector>

namespace testkit {

// The top-level windows from the bottom to the top of the stack: the manager's clients
// (_NET_CLIENT_LIST_STACKING) when a manager runs, else the root's children.
std::vector<uint64_t> stackingOrder();

// Whether `upper` stands above `lower` in the stacking order (false when either is not in it).
bool stackedAbove(uint64_t upper, uint64_t lower);

// Whether the window is mapped and all its ancestors are: it can be seen.
bool viewable(uint64_t window);

}  // namespace testkit
