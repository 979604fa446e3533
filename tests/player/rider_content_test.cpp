// The rider templates as the scene author made them: what the rules above rely on being there.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "audio/phys_sound.h"
#include "content/rider_templates.h"
#include "core/layers.h"
#include "platform/engine/circle_collider.h"
#include "platform/engine/hinge_joint.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/image.h"
#include "player/fuel_indicator.h"
#include "player/rider_world.h"
#include "player/sleigh.h"

namespace sledrun {
namespace {

// Checks the riders' templates for the parts and settings that riding code reads. Tests over every
// template instantiate each one into the scene of a running game, inspect its Player and destroy
// it before the next; the other checks look at w.player(), the rider that start-up put on the
// launch pad. data() reaches the templates through that world's Globals. GoogleTest builds the
// fixture anew for each test, so a level 0 world is never shared between them.
class RiderTemplates : public ::testing::Test {
 protected:
  RiderWorld w{0};
  Data& data() { return *w.g().data; }
};

TEST_F(RiderTemplates, AtLeastThreeRidersEachWithItsOwnNameFigureAndSled) {
  // Asserted first because an empty list would skip the loop, and the three size comparisons below
  // would then hold as 0 == 0.
  ASSERT_GE(data().pfb_Characters.size(), 3u);
  std::set<std::string> names;
  // Meshes are compared by address: two riders that share one mesh object insert the same pointer
  // twice, which leaves the set smaller than the template list.
  std::set<const Mesh*> figures, sleds;
  for (const Template& t : data().pfb_Characters) {
    Object* root = w.scene().Instantiate(t);
    Player* p = root->GetComponent<Player>();
    ASSERT_NE(p, nullptr);
    names.insert(p->charName);
    figures.insert(p->character->GetComponent<MeshRenderer>()->mesh.get());
    sleds.insert(p->sleigh->mesh1.get());
    w.scene().Destroy(root);
  }
  EXPECT_EQ(names.size(), data().pfb_Characters.size());
  EXPECT_EQ(figures.size(), data().pfb_Characters.size());
  EXPECT_EQ(sleds.size(), data().pfb_Characters.size());
}

TEST_F(RiderTemplates, TheSledAndThePlanePairUpVertexByVertex) {
  for (const Template& t : data().pfb_Characters) {
    Object* root = w.scene().Instantiate(t);
    const Sleigh& s = *root->GetComponent<Player>()->sleigh;
    EXPECT_EQ(s.mesh1->vertices.size(), s.mesh2->vertices.size());
    // With equal vertex counts and one index list, vertex i of the sled belongs to vertex i of the
    // plane, and the two shapes differ in positions alone.
    EXPECT_EQ(s.mesh1->triangles, s.mesh2->triangles) << "the same parts in the same order";
    // Without this, a template using one mesh for both shapes would pass the two checks above.
    EXPECT_NE(s.mesh1->vertices, s.mesh2->vertices);
    EXPECT_EQ(s.propeller.size(), 2u);
    EXPECT_TRUE(s.aSrc && s.aSrc->loop() && s.aSrc->clip());
    w.scene().Destroy(root);
  }
}

TEST_F(RiderTemplates, EachRiderHasAFuelGaugeWithALoopedWarningThatDrivesTheGameScreensHiddenGauge) {
  for (const Template& t : data().pfb_Characters) {
    Object* root = w.scene().Instantiate(t);
    const FuelIndicator* gauge = root->GetComponent<Player>()->fuelIndicator.get();
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(gauge->aSrc && gauge->aSrc->loop() && gauge->aSrc->clip());
    EXPECT_NE(gauge->normalColor, gauge->warningColor);
    w.scene().Destroy(root);
  }
  // From here on the gauge is that of the rider on the pad, no longer a fresh instance.
  w.Frame();
  const FuelIndicator& riding = *w.player().fuelIndicator;
  // Compared by address: the gauge must hold the very objects that Globals names, not lookalikes.
  EXPECT_EQ(riding.indicator.get(), w.g().go_FuelIndicator.get());
  EXPECT_EQ(riding.rend.get(), w.g().img_FuelIndicator.get());
  ASSERT_TRUE(riding.rend->material);
  EXPECT_EQ(riding.rend->material->kind, MaterialKind::RingFill);
  EXPECT_FALSE(riding.indicator->activeSelf()) << "hidden until a flight";
}

TEST_F(RiderTemplates, CollidersLayersTagsAndTheFiguresClipPlaneMaterial) {
  Player& p = w.player();
  EXPECT_EQ(p.gameObject().layer, Layers::kRider);
  // Gathered over all children, so their order and number do not matter as long as both tags turn
  // up.
  bool sleigh = false, character = false;
  for (Object* child : p.collidersGame->children()) {
    EXPECT_NE(child->GetComponent<CircleCollider>(), nullptr) << child->name;
    EXPECT_EQ(child->layer, Layers::kRider) << child->name;
    sleigh |= child->tag == Player::kSleighTag;
    character |= child->tag == Player::kCharacterTag;
  }
  EXPECT_TRUE(sleigh && character);
  EXPECT_FALSE(p.collidersPlane->activeSelf());
  EXPECT_FALSE(p.collidersCrash->activeSelf());
  EXPECT_EQ(p.character->GetComponent<Drawable>()->sharedMaterial->kind, MaterialKind::ClipPlane);
  EXPECT_TRUE(p.physSound && !p.physSound->clips_Impact.empty() && p.physSound->clip_scrape);
}

TEST_F(RiderTemplates, TheRagdollIsATrunkWithThreeLimbsOnLimitedHinges) {
  Ragdoll& doll = *w.player().ragdoll;
  EXPECT_FALSE(doll.gameObject().activeSelf());
  EXPECT_EQ(doll.gameObject().layer, Layers::kTouchable);
  Rigidbody* trunk = doll.rb_Body.get();
  ASSERT_NE(trunk, nullptr);
  for (Rigidbody* limb : {doll.rb_Arm.get(), doll.rb_LegL.get(), doll.rb_LegR.get()}) {
    ASSERT_NE(limb, nullptr);
    auto* hinge = limb->gameObject().GetComponent<HingeJoint>();
    ASSERT_NE(hinge, nullptr) << limb->gameObject().name;
    // The connected body is compared by address, so a limb hung on another limb instead of the
    // trunk would fail.
    EXPECT_EQ(hinge->connectedBody.get(), trunk);
    EXPECT_TRUE(hinge->useLimits);
    // Strictly less: equal angles would leave the hinge no room to swing.
    EXPECT_LT(hinge->lowerAngle, hinge->upperAngle);
  }
  EXPECT_FLOAT_EQ(doll.rb_LegL->gameObject().GetComponent<HingeJoint>()->connectedAnchor.y,
                  doll.rb_LegR->gameObject().GetComponent<HingeJoint>()->connectedAnchor.y)
      << "both legs come to rest at the one height the ragdoll keeps";
}

}  // namespace
}  // namespace sledrun
