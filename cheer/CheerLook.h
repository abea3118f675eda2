#pragma once
// How a cheerleader is dressed and what her face says, on top of her skin (the SkinnedMeshRenderer in
// `Cheerleader::skinMR`): materials for her skin and her outfit, the place a hat goes (the Head bone and
// an offset above her hair), and her expression (which of the skin's mouths shows). A light view of one
// cheerleader; it holds nothing of its own.
//
//   CheerLook look(cheer);
//   look.SetOutfitMaterial(std::make_shared<engine::Material>(engine::Color{0.2f, 0.5f, 1, 1}));
//   hat->transform().SetParent(look.HeadAttachment().bone.Get());

#include <memory>
#include <span>
#include <string>

#include "cheer/CheerRig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {
class Engine;
class Material;
class SkinnedMeshRenderer;
template <class T>
class FieldList;
}  // namespace engine

class Cheerleader;

class CheerLook {
 public:
  /// The faces of the skin: each shows one of its mouths; Focused (in flight) also draws her brows down.
  enum class Expression { Smile, Grin, Surprise, Focused };

  /// Where an attachment rides: a bone and a position in the bone's space.
  struct Attachment {
    engine::Ref<engine::Transform> bone;
    engine::Vec3 offset{0};
    /// True when the bone is there.
    explicit operator bool() const { return static_cast<bool>(bone); }
  };

  /// The submeshes of her skin and of her outfit (top and skirt; the shoes stay white).
  static std::span<const char* const> SkinParts();
  static std::span<const char* const> OutfitParts();

  explicit CheerLook(Cheerleader& cheer);

  /// Her skin renderer (null when she has none).
  engine::SkinnedMeshRenderer* renderer() const;
  /// Draws her skin with `material`; false when she has no skin to dress.
  bool SetSkinMaterial(std::shared_ptr<engine::Material> material);
  /// Draws her top and skirt with `material`; false when she has no skin to dress.
  bool SetOutfitMaterial(std::shared_ptr<engine::Material> material);
  /// Draws any one submesh of her skin ("Hair", "Shoes", "PomPoms", "Bow", ...); false when there is none.
  bool SetPartMaterial(const std::string& submesh, std::shared_ptr<engine::Material> material);
  /// The material a submesh is drawn with now (null: none or the default).
  std::shared_ptr<engine::Material> PartMaterial(const std::string& submesh) const;

  /// The top of her hair: the Head bone and the hat locator's place in it (the hat locator is the bone's
  /// child "HatLocator"); empty when she has no head.
  Attachment HeadAttachment() const;

  /// Shows the mouth and brows of `e` and hides the others; false when her skin has no mouths.
  bool SetExpression(Expression e);
  /// The expression her visible mouth shows (Smile when none is known).
  Expression expression() const;

 private:
  Cheerleader& cheer_;
};

/// A ponytail's swing: the tail's end is a weight on a damped spring pulling it to where it hangs on her
/// head, so it trails her head's moves and turns, sags a little the way gravity pulls when she is upside
/// down, and settles back. It never swings further than `maxAngle` from its rest. Stepped by game time in
/// fixed sub-steps with the head's pose blended across each step, so the same motion gives the same swing
/// whatever the frame rate; the same inputs give the same swing bit for bit.
class PonytailSpring {
 public:
  struct Settings {
    /// Pull back towards the rest, per second squared.
    float stiffness = 110;
    /// Damping of the end's speed relative to the head, per second (critical is 2 sqrt(stiffness)).
    float damping = 8;
    /// Gravity's pull on the end, metres per second squared, as it adds to her standing sag.
    float gravity = 9.81f;
    /// Furthest swing from the rest, degrees.
    float maxAngle = 60;
  };
  /// Length of one sub-step, seconds.
  static constexpr float kSubstep = 1.0f / 240.0f;
  /// A head that moved further than this in one step (metres) was placed, not moved: the tail starts over.
  static constexpr float kJump = 2.0f;

  /// A tail hanging from `pivot` (head space) with its end at `pivot + reach` at rest.
  PonytailSpring(const engine::Vec3& pivot, const engine::Vec3& reach, Settings settings);
  PonytailSpring(const engine::Vec3& pivot, const engine::Vec3& reach) : PonytailSpring(pivot, reach, Settings()) {}

  /// Starts at rest on a head at this pose.
  void Reset(const engine::Vec3& headPosition, const engine::Quat& headRotation);
  /// Runs `seconds` of game time in which the head moved (evenly) from its last pose to this one.
  void Step(float seconds, const engine::Vec3& headPosition, const engine::Quat& headRotation);
  /// The tail's turn away from its rest, in the head's frame (identity at rest).
  engine::Quat swing() const { return swing_; }
  /// The swing's angle, degrees.
  float angle() const;
  /// The end's speed relative to the head, metres per second.
  float relativeSpeed() const;

 private:
  void Substep(const engine::Vec3& headPosition, const engine::Quat& headRotation);
  engine::Vec3 Target(const engine::Vec3& headPosition, const engine::Quat& headRotation) const;

  engine::Vec3 pivot_;
  engine::Vec3 reach_;
  float length_;
  Settings settings_;
  bool started_ = false;
  engine::Vec3 headPosition_{0};
  engine::Quat headRotation_{1, 0, 0, 0};
  float lag_ = 0;  // game time stepped in but not yet simulated (less than a sub-step)
  engine::Vec3 end_{0};
  engine::Vec3 velocity_{0};
  engine::Vec3 lastTarget_{0};
  engine::Vec3 targetVelocity_{0};
  engine::Quat swing_{1, 0, 0, 0};
};

/// Swings the ponytail's bone it is on (a child of her Head with no body of its own) and the bone below it
/// (`tip`, which bends by `tipShare` of the swing again) with a PonytailSpring. The spring steps with the
/// physics' fixed steps, following the Head as simulated, and the bones' transforms hold the swing of the
/// last step, as the bodies' hold their last step's pose. Each drawn frame shows the blend of the last two
/// steps' swings at the same fraction the bodies are drawn at (an entry in the render's draw offsets), so
/// the tail moves as smoothly as she does.
class CheerPonytail : public engine::Component {
 public:
  /// Render hook order of the tail's drawn pose: after the bodies' blend, before the frame is collected.
  static constexpr int kDrawOrder = 995;

  /// The bone below, bent further by tipShare of the swing (null: none).
  engine::Ref<engine::Transform> tip;
  /// From this bone to the middle of the tail's hanging weight at rest, in its space, metres.
  engine::Vec3 reach{0, -0.25f, -0.18f};
  float tipShare = 0.6f;
  float stiffness = PonytailSpring::Settings().stiffness;
  float damping = PonytailSpring::Settings().damping;
  float gravity = PonytailSpring::Settings().gravity;
  float maxAngle = PonytailSpring::Settings().maxAngle;

  /// Data keys: the public fields above.
  static void Describe(engine::FieldList<CheerPonytail>& f);

  /// The spring (null before the first step).
  const PonytailSpring* spring() const { return spring_.get(); }
  /// The swing drawn at `alpha` of the way from the step before the last to the last (0..1).
  engine::Quat DrawnSwing(float alpha) const;

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void Pose(const engine::Quat& swing);
  void Draw();

  std::unique_ptr<PonytailSpring> spring_;
  engine::Quat previous_{1, 0, 0, 0};
  engine::Quat current_{1, 0, 0, 0};
  engine::Quat rest_{1, 0, 0, 0};
  engine::Quat tipRest_{1, 0, 0, 0};
  engine::Engine* engine_ = nullptr;
  int hook_ = 0;
};

/// Her face follows her flight: focused (brows down, mouth set) while she is thrown and flips, surprised
/// when she falls, and back to a smile once she is on her feet. The grin of a landing and the surprise of
/// a crash, which the game sets, stay. In flight her head is also drawn turned towards the camera by up to
/// `maxTurn` degrees (the Head's body and transform are left as simulated; the turn is an entry in the
/// render's draw offsets, so her hair, ponytail and hat turn with it), easing in and out over `turnTime`.
class CheerFace : public engine::Component {
 public:
  /// Render hook order of the head's turn: after the bodies' blend, before the ponytail is drawn.
  static constexpr int kDrawOrder = 993;

  /// Furthest turn of her drawn head towards the camera, degrees.
  float maxTurn = 40;
  /// Time constant of the turn's easing in and out, seconds.
  float turnTime = 0.15f;

  /// Data keys: maxTurn, turnTime.
  static void Describe(engine::FieldList<CheerFace>& f);
  /// The expression a rig state asks for.
  static CheerLook::Expression ForState(CheerRig::State state);
  /// How much of the turn is on now (0 on the ground .. 1 in flight).
  float turnWeight() const { return weight_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Draw();

  bool seen_ = false;
  CheerRig::State last_ = CheerRig::State::Idle;
  float weight_ = 0;
  engine::Engine* engine_ = nullptr;
  int hook_ = 0;
};
