// Generation-checked handles. Every scene object and component is `Tracked`: it owns a slot in a
// process-wide table, and a `Ref<T>` holds (slot, generation). Destroying the target bumps the
// generation at once, so every Ref to it reads empty from then on, while the memory itself is freed
// later, at the end of the frame. Refs are what game code keeps across frames; never raw pointers.
#pragma once

#include <cstdint>

namespace snake {

class Tracked {
 public:
  Tracked();
  virtual ~Tracked();
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  uint32_t SlotIndex() const { return slot_; }
  uint32_t SlotGeneration() const { return generation_; }
  // True until destroyed; a destroyed object's memory may linger until the end of the frame.
  bool IsAlive() const { return alive_; }

 protected:
  // Ends the handle's validity: Refs read empty from now on.
  void Invalidate();

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  bool alive_ = true;
};

// Looks up a live slot; nullptr when the generation no longer matches.
Tracked* ResolveHandle(uint32_t slot, uint32_t generation);

struct RefBase {
  uint32_t slot = 0;        // 0 is never a valid slot
  uint32_t generation = 0;

  void Reset() { slot = generation = 0; }
  Tracked* GetTracked() const { return slot ? ResolveHandle(slot, generation) : nullptr; }
  bool operator==(const RefBase& o) const { return slot == o.slot && generation == o.generation; }
};

template <typename T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Set(target); }

  void Set(T* target) {
    if (target) {
      slot = target->SlotIndex();
      generation = target->SlotGeneration();
    } else {
      Reset();
    }
  }
  Ref& operator=(T* target) { Set(target); return *this; }

  // The target while it lives, else nullptr.
  T* Get() const { return static_cast<T*>(GetTracked()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return RefBase::operator==(o); }
  bool operator==(const T* p) const { return Get() == p; }
};

}  // namespace snake
