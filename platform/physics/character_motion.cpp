#include "platform/physics/character_motion.h"

#include <algorithm>
#include <optional>

#include "platform/physics/volume_queries.h"

namespace engine::physics_detail {
namespace {

// Gap kept between the capsule and what it touches (unit: m). Sweeps that start touching
// report contacts at once; the gap keeps the next sweep clean.
constexpr btScalar kSkin = 0.01f;
constexpr btScalar kTinyMove = 1e-5f;
// Planes met in one pass before the rest of the motion is dropped (a corner takes two).
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
// How far beside and above an edge contact the surface behind it is probed (unit: m).
constexpr btScalar kEdgeProbe = 0.05f;

/// One character move in progress: the capsule's centre and what it met.
class Motion {
  public:
    Motion(WorldState& state, std::uint32_t characterIndex)
        : state_(state),
          character_(state.characters.at(characterIndex)),
          shape_(static_cast<const btConvexShape&>(*state.volumes.at(character_.volume).shape)),
          halfHeight_(capsuleHeight(character_) * 0.5f) {
        rules_.hitTriggers = false;
        rules_.excludeBody = character_.body;
        rules_.meetVolume = character_.volume;
        centre_ = state.ownerTransform(state.bodies.at(character_.body)).getOrigin() +
                  btVector3(0, halfHeight_, 0);
    }

    CharacterMoveResult run(const btVector3& displacement) {
        const bool wasGrounded = character_.grounded;
        depenetrate();
        const btVector3 start = centre_;
        const bool walking =
            displacement.x() * displacement.x() + displacement.z() * displacement.z() >
            kTinyMove * kTinyMove;
        // A walker first tries stepping over what is ahead; if that would leave it on the rim
        // of something taller than a step, the move is made again without the step.
        if (wasGrounded && walking && character_.stepHeight > 0) {
            if (attempt(displacement, character_.stepHeight, wasGrounded))
                return result_;
            centre_ = start;
            result_ = {};
        }
        attempt(displacement, 0, wasGrounded);
        return result_;
    }

    btVector3 feet() const { return centre_ - btVector3(0, halfHeight_, 0); }

  private:
    enum class Descent { Free, Landed, Slid };

    // One try of the move; false when a step up ended on an unclimbable rim.
    bool attempt(const btVector3& displacement, btScalar stepUp, bool wasGrounded) {
        const btScalar rise = std::max(displacement.y(), btScalar(0));
        const btScalar fall = std::max(-displacement.y(), btScalar(0));
        startFeetY_ = centre_.y() - halfHeight_;

        // Up: the rise asked for plus the step height, so that a low ledge ahead is cleared.
        const btScalar startY = centre_.y();
        if (sweep(btVector3(0, rise + stepUp, 0)) && rise > 0)
            result_.hitAbove = true;
        const btScalar stepTaken = std::max(centre_.y() - startY - rise, btScalar(0));

        slideSideways(btVector3(displacement.x(), 0, displacement.z()));

        // Down: take the step back and fall as asked; a grounded walker also follows the
        // ground down by up to the step height (stairs, ramps) instead of hopping off.
        const bool stepping = stepUp > 0;
        if (moveDown(stepTaken + fall, stepping) == Descent::Slid && stepping)
            return false;
        if (!result_.grounded && wasGrounded && rise == 0 && character_.stepHeight > 0) {
            const btVector3 before = centre_;
            if (moveDown(character_.stepHeight, true) != Descent::Landed)
                centre_ = before;
        }
        if (!result_.grounded)
            result_.grounded = groundBelow();
        return true;
    }

    bool isWalkable(const btVector3& normal) const {
        return normal.y() >= character_.minGroundNormalY;
    }

    btTransform at(const btVector3& centre) const {
        return btTransform(btQuaternion::getIdentity(), centre);
    }

    // Moves the centre along `motion` up to the first contact (less the skin); returns it.
    std::optional<CastHit> sweep(const btVector3& motion) {
        const btScalar length = motion.length();
        if (length < kTinyMove)
            return std::nullopt;
        const auto hit = castConvex(state_, shape_, at(centre_), at(centre_ + motion), rules_);
        if (!hit) {
            centre_ += motion;
            return std::nullopt;
        }
        centre_ += motion * (std::max(hit->fraction * length - kSkin, btScalar(0)) / length);
        return hit;
    }

    // The normal of the surface just behind a contact point, seen from above. The rounded
    // bottom touching a ledge's rim gets a leaning contact normal although the ledge's top
    // is flat; on a real slope the surface leans like the contact.
    std::optional<btVector3> surfaceBehind(const CastHit& hit) const {
        btVector3 inward(-hit.normal.x(), 0, -hit.normal.z());
        if (inward.length2() < kTinyMove * kTinyMove)
            return hit.normal;
        inward.normalize();
        const btVector3 from = hit.point + inward * kEdgeProbe + btVector3(0, kEdgeProbe, 0);
        const auto surface = castRay(state_, from, from - btVector3(0, 3 * kEdgeProbe, 0), rules_);
        if (!surface)
            return std::nullopt;
        return surface->normal;
    }

    // Standing ground: a walkable surface, or the rim of walkable ground no higher than a
    // step above where the move began.
    bool isGround(const CastHit& hit) const {
        if (isWalkable(hit.normal))
            return true;
        if (hit.point.y() - startFeetY_ > character_.stepHeight + kSkin)
            return false;
        const auto behind = surfaceBehind(hit);
        return behind && isWalkable(*behind);
    }

    void slideSideways(btVector3 motion) {
        for (int i = 0; i < kSlideIterations && motion.length2() > kTinyMove * kTinyMove; ++i) {
            const btVector3 before = centre_;
            const auto hit = sweep(motion);
            if (!hit)
                return;
            btVector3 normal = hit->normal;
            // Only real walkable slopes are climbed sideways; anything else (walls, steep
            // slopes, rims above the step height) stands like a wall, so its slant cannot
            // lift the character.
            const auto behind = isWalkable(normal) ? surfaceBehind(*hit) : std::nullopt;
            const bool climbable = behind && behind->dot(normal) > 0.99f;
            if (!climbable) {
                result_.hitSides = true;
                normal.setY(0);
                if (normal.length2() < kTinyMove * kTinyMove)
                    return;
                normal.normalize();
            }
            const btVector3 left = motion - (centre_ - before);
            motion = left - normal * left.dot(normal);
        }
    }

    // Moves down by `distance`; slides down surfaces too steep to stand on unless
    // `stopOnSteep` (a step being taken back, which is then refused instead).
    Descent moveDown(btScalar distance, bool stopOnSteep) {
        btVector3 motion(0, -distance, 0);
        for (int i = 0; i < kSlideIterations && motion.length2() > kTinyMove * kTinyMove; ++i) {
            const btVector3 before = centre_;
            const auto hit = sweep(motion);
            if (!hit)
                return Descent::Free;
            if (isGround(*hit)) {
                result_.grounded = true;
                return Descent::Landed;
            }
            result_.hitSides = true;
            if (stopOnSteep)
                return Descent::Slid;
            const btVector3 left = motion - (centre_ - before);
            motion = left - hit->normal * left.dot(hit->normal);
            if (motion.y() >= 0)
                break;
        }
        return Descent::Slid;
    }

    bool groundBelow() const {
        const auto hit = castConvex(state_, shape_, at(centre_),
                                    at(centre_ - btVector3(0, 2 * kSkin, 0)), rules_);
        return hit && isGround(*hit);
    }

    // Pushes the capsule out of whatever it was left inside (a body that moved into it, a
    // height raised under a ceiling), deepest contact first. The push is a sweep that ignores
    // only the volume pushed out of, so it stops at the first other solid on its way: pressed
    // between a mover and a wall, the capsule stays inside the mover rather than crossing
    // the wall.
    void depenetrate() {
        btCollisionObject probe;
        probe.setCollisionShape(const_cast<btConvexShape*>(&shape_));
        for (int i = 0; i < kDepenetrationIterations; ++i) {
            probe.setWorldTransform(at(centre_));
            const auto contacts = contactsOf(state_, probe, rules_);
            const auto deepest = std::min_element(
                contacts.begin(), contacts.end(),
                [](const Contact& a, const Contact& b) { return a.distance < b.distance; });
            if (deepest == contacts.end() || deepest->distance > -kSkin * 0.1f)
                return;
            const btVector3 start = centre_;
            const VolumeRules everyone = rules_;
            rules_.excludeVolume = deepest->volume;
            sweep(deepest->pushOut * (kSkin * 0.5f - deepest->distance));
            rules_ = everyone;
            if ((centre_ - start).length2() < kTinyMove * kTinyMove)
                return;  // blocked: nothing the next pass could change
        }
    }

    WorldState& state_;
    CharacterRecord& character_;
    const btConvexShape& shape_;
    btScalar halfHeight_;
    VolumeRules rules_;
    btVector3 centre_;
    btScalar startFeetY_ = 0;
    CharacterMoveResult result_;
};

}  // namespace

float capsuleHeight(const CharacterRecord& character) {
    return std::max(character.height, 2.0f * character.radius);
}

CharacterMoveResult moveCharacterNow(WorldState& state, std::uint32_t character,
                                     const btVector3& displacement) {
    Motion motion(state, character);
    const CharacterMoveResult result = motion.run(displacement);
    CharacterRecord& record = state.characters.at(character);
    record.grounded = result.grounded;
    state.setOwnerTransform(record.body, btTransform(btQuaternion::getIdentity(), motion.feet()));
    return result;
}

void applyCharacterGravity(WorldState& state, float seconds) {
    const btScalar gravity = state.world.getGravity().y();
    state.characters.forEach([&](std::uint32_t index, CharacterRecord& character) {
        if (!character.useGravity || !state.bodies.at(character.body).enabled)
            return;
        if (character.grounded && character.verticalSpeed < 0)
            character.verticalSpeed = 0;
        character.verticalSpeed += gravity * seconds;
        const CharacterMoveResult result =
            moveCharacterNow(state, index, btVector3(0, character.verticalSpeed * seconds, 0));
        CharacterRecord& moved = state.characters.at(index);
        if ((result.grounded && moved.verticalSpeed < 0) ||
            (result.hitAbove && moved.verticalSpeed > 0)) {
            moved.verticalSpeed = 0;
        }
    });
}

}  // namespace engine::physics_detail
