#include "cheer/CheerSub.h"

#include "cheer/Cheerleader.h"
#include "engine/core/GameObject.h"

Cheerleader* CheerSub::cheer() const {
  if (Cheerleader* c = _cheer.Get()) return c;
  _cheer = gameObject().GetComponentInParent<Cheerleader>(true);
  return _cheer.Get();
}
