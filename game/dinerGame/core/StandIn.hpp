#pragma once
// Tag of the constructor that keeps the game object and builds nothing. Test
// doubles of screens and managers derive through it, so they never need the
// art or the day's state that the ordinary constructor sets up.
namespace dinerGame::core {

struct StandIn {};

}  // namespace dinerGame::core
