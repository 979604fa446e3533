// Where a renderer meets the physics floor: the rigid body whose interpolated pose it is drawn at.
#pragma once

#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace sledrun {

class Rigidbody;

// The nearest rigid body on the object or its parents (empty when none).
Ref<Rigidbody> FindPoseBody(const Object& object);
// The body's pose between its last two physics steps; false when there is no body to follow.
bool InterpolatedPose(const Ref<Rigidbody>& body, float alpha, const Object*& bodyObject, Affine& pose);

}  // namespace sledrun
