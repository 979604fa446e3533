// Material construction: the blend follows the kind.
#include "platform/engine/material.h"

namespace sledrun {

Material::Material(MaterialKind k, std::string n)
    : kind(k), name(std::move(n)), blend(k == MaterialKind::Flare ? BlendMode::Additive : BlendMode::Alpha) {}

}  // namespace sledrun
