/*
 * Keeps one process-wide list of open SDL controllers, which device events grow and shrink and
 * rumble goes through. A pad is listed only while open, so whatever takes it off the list also
 * closes it.
 */
#include "platform/input/gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace snake {
namespace {

std::vector<SDL_GameController*>& Pads() {
  static std::vector<SDL_GameController*> pads;
  return pads;
}

}  // namespace

void Gamepads::OpenSubsystem() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Added(int deviceIndex) {
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) Pads().push_back(pad);
}

// SDL's instance id stays with a pad while it is connected, unlike the device index used to open
// it, so it is what finds the pad here.
void Gamepads::Removed(int instanceId) {
  std::erase_if(Pads(), [&](SDL_GameController* pad) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != instanceId) return false;
    SDL_GameControllerClose(pad);
    return true;
  });
}

void Gamepads::CloseAll() {
  for (SDL_GameController* pad : Pads()) SDL_GameControllerClose(pad);
  Pads().clear();
}

bool Gamepads::Any() { return !Pads().empty(); }

bool Gamepads::Rumble(float low, float high, int milliseconds) {
  bool any = false;
  // Clamping first keeps the cast within 16 bits: 0.35 becomes 22937, and 1.5 becomes 65535
  // instead of overflowing.
  auto level = [](float f) { return static_cast<Uint16>(std::clamp(f, 0.0f, 1.0f) * 65535.0f); };
  for (SDL_GameController* pad : Pads())
    if (SDL_GameControllerRumble(pad, level(low), level(high), static_cast<Uint32>(milliseconds)) == 0) any = true;
  return any;
}

}  // namespace snake
