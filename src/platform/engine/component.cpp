// Component helpers that reach through the owning object to the scene.
#include "platform/engine/component.h"

#include "platform/engine/scene.h"

namespace sledrun {

Scene& Component::scene() const { return object_->scene(); }
const Time& Component::time() const { return object_->scene().time(); }

SequenceHandle Component::StartSequence(Sequence sequence) {
  return scene().sequences().Start(this, std::move(sequence));
}

void Component::StopAllSequences() { scene().sequences().StopAll(this); }

}  // namespace sledrun
