// The game's collision layers: fixed numbers shared by the snakes, their pickups and the level
// content (which names them as plain numbers in its "layer" fields). Every piece of game code that
// tells a contact apart by its layer, or puts an object on one, names it from here.
#pragma once

namespace snake::layers {

// Moving elements and timed blocks placed by a level (obstacles, fans, bridges, beep and crumbling
// blocks): ground for the snake like the course, but on a layer of their own, so that the level
// checks tell the course's fixed surface (layer 0) from what moves or comes and goes.
inline constexpr int kLevelElement = 8;

// The snakes' heads and segments. Fruits, stars, fans, checkpoints and crumbling blocks react
// only to it, and it never counts as ground.
inline constexpr int kSnake = 9;
// The cutting volume of a blade (a trigger).
inline constexpr int kBlade = 11;
// Pieces a cut took off a snake; they never collide with the snake's own layer.
inline constexpr int kCutTail = 12;
// The course-end gate (a trigger).
inline constexpr int kGate = 13;
// A checkpoint's volume (a trigger).
inline constexpr int kCheckpoint = 14;
// A surface that does not count as ground for the vertical snake.
inline constexpr int kNotGround = 15;
// A shelf floating above the course (course/shelf): ground for the snake that gets onto it, and
// no part of the course a crawling snake follows beneath.
inline constexpr int kShelf = 16;
// A numbered block of the end run (a solid).
inline constexpr int kEndBlock = 17;
// The final finish (a trigger).
inline constexpr int kFinalFinish = 19;

}  // namespace snake::layers
