/*
 * Hands out the slots behind Refs and resolves them, reusing freed slots under a new generation.
 * With slot 7 at generation 1, invalidating its target makes it 2, so an old Ref (7, 1) resolves
 * to nullptr even after a new object takes the slot.
 */
#include "platform/core/handle.h"

#include <vector>

namespace snake {
namespace {

struct Slot {
  Tracked* target = nullptr;
  uint32_t generation = 1;
};

// Slot 0 is reserved so that a zeroed Ref is empty.
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);
  return slots;
}
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

}  // namespace

Tracked::Tracked() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (!free.empty()) {
    slot_ = free.back();
    free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[slot_].target = this;
  generation_ = slots[slot_].generation;
}

Tracked::~Tracked() {
  Invalidate();
  // Only the destructor frees the slot, so an invalidated object still awaiting deletion keeps it.
  FreeSlots().push_back(slot_);
}

void Tracked::Invalidate() {
  if (!alive_) return;
  alive_ = false;
  auto& s = Slots()[slot_];
  s.target = nullptr;
  ++s.generation;
}

Tracked* ResolveHandle(uint32_t slot, uint32_t generation) {
  auto& slots = Slots();
  if (slot >= slots.size()) return nullptr;
  const Slot& s = slots[slot];
  return s.generation == generation ? s.target : nullptr;
}

}  // namespace snake
