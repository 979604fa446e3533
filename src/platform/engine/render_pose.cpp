// The body lookup of the renderer. Until the physics floor's rigid bodies exist, nothing is interpolated.
#include "platform/engine/render_pose.h"

namespace sledrun {

Ref<Rigidbody> FindPoseBody(const Object&) { return {}; }

bool InterpolatedPose(const Ref<Rigidbody>&, float, const Object*&, Affine&) { return false; }

}  // namespace sledrun
