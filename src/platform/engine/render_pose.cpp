// The body lookup of the renderer: the nearest rigid body up the hierarchy, drawn between its last two steps.
#include "platform/engine/render_pose.h"

#include "platform/engine/rigidbody.h"

namespace sledrun {

Ref<Rigidbody> FindPoseBody(const Object& object) {
  for (const Object* o = &object; o; o = o->parent())
    if (Rigidbody* rb = o->GetComponent<Rigidbody>()) return rb;
  return {};
}

bool InterpolatedPose(const Ref<Rigidbody>& body, float alpha, const Object*& bodyObject, Affine& pose) {
  const Rigidbody* rb = body.get();
  // Static bodies never move between steps; a switched-off body stands where its object is.
  if (!rb || rb->bodyType == BodyType::Static || !rb->simulated || !rb->IsActiveAndEnabled()) return false;
  pose = rb->InterpolatedWorldMatrix(alpha);
  bodyObject = &rb->gameObject();
  return true;
}

}  // namespace sledrun
