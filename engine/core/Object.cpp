/*
 * Hands out the checked ids behind weak handles: an object takes a table slot when it is
 * constructed and gives it back when it is marked dead, by an explicit destroy or by its
 * destructor, whichever comes first. Free slots form a linked list through nextFree, headed by
 * gFreeHead and ended by 0, so the slot freed last is reused first.
 */
#include "engine/core/Object.h"

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {
int gNextInstanceId = 1;
uint32_t gFreeHead = 0;
size_t gLive = 0;
}  // namespace

Object::Object(std::string name) : name_(std::move(name)), instanceId_(gNextInstanceId++) {
  id_ = ObjectTable::Register(this);
}

Object::~Object() { MarkDead(); }

void Object::MarkDead() {
  if (!alive_) return;
  alive_ = false;
  ObjectTable::Unregister(id_);
}

ObjectId ObjectTable::Register(Object* object) {
  if (gFreeHead == 0) {
    // Grow; slot 0 stays unused so a zero id is "none".
    uint32_t oldCap = capacity_;
    uint32_t newCap = oldCap == 0 ? 1024 : oldCap * 2;
    Slot* grown = static_cast<Slot*>(std::realloc(static_cast<void*>(slots_), sizeof(Slot) * newCap));
    if (!grown) std::abort();
    slots_ = grown;
    for (uint32_t i = oldCap; i < newCap; ++i) slots_[i] = Slot{};
    // Chain the new slots into the free list, lowest first.
    for (uint32_t i = newCap - 1; i >= (oldCap == 0 ? 1u : oldCap); --i) {
      slots_[i].nextFree = gFreeHead;
      gFreeHead = i;
      if (i == 0) break;
    }
    capacity_ = newCap;
  }
  uint32_t index = gFreeHead;
  Slot& s = slots_[index];
  gFreeHead = s.nextFree;
  s.object = object;
  s.nextFree = 0;
  ++gLive;
  return ObjectId{index, s.generation};
}

void ObjectTable::Unregister(ObjectId id) {
  if (Lookup(id) == nullptr) return;
  Slot& s = slots_[id.index];
  s.object = nullptr;
  // Ids given out earlier now miss: {5, 1} no longer matches slot 5 at generation 2.
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  s.nextFree = gFreeHead;
  gFreeHead = id.index;
  --gLive;
}

size_t ObjectTable::LiveCount() { return gLive; }

}  // namespace engine
