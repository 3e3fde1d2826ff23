#pragma once
#include <SDL.h>

class Entity;

// How the player works the stationary objects of a screen. The stage updates
// its entities before the player, so both tests see the player's box as the
// player left it in the previous frame.
namespace Trigger {

// The player's foot box overlaps the object's box (pick-ups, floor switches,
// exits, passages).
bool touch(const Entity& object);

// The strip along the top of the cell below the object; wall-mounted objects
// are worked by walking up against them from below.
SDL_Rect faceStrip(const Entity& object);
// The player's foot box overlaps the face strip and the player faces up.
bool face(const Entity& object);

}  // namespace Trigger
