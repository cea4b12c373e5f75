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
        const btVector3 horizontal(displacement.x(), 0, displacement.z());
        const btScalar rise = std::max(displacement.y(), btScalar(0));
        const btScalar fall = std::max(-displacement.y(), btScalar(0));
        const bool walking = horizontal.length2() > kTinyMove * kTinyMove;
        const btScalar stepUp = wasGrounded && walking ? character_.stepHeight : 0;

        // Up: the rise asked for plus the step height, so that a low ledge ahead is cleared.
        const btScalar startY = centre_.y();
        if (sweep(btVector3(0, rise + stepUp, 0)) && rise > 0) result_.hitAbove = true;
        const btScalar stepTaken = std::max(centre_.y() - startY - rise, btScalar(0));

        slideSideways(horizontal);

        // Down: take the step back and fall as asked; a grounded walker also follows the
        // ground down by up to the step height (stairs, ramps) instead of hopping off.
        moveDown(stepTaken + fall);
        if (!result_.grounded && wasGrounded && rise == 0 && character_.stepHeight > 0) {
            const btVector3 before = centre_;
            moveDown(character_.stepHeight);
            if (!result_.grounded) centre_ = before;
        }
        if (!result_.grounded) result_.grounded = groundBelow();
        return result_;
    }

    btVector3 feet() const { return centre_ - btVector3(0, halfHeight_, 0); }

private:
    bool isWalkable(const btVector3& normal) const { return normal.y() >= character_.minGroundNormalY; }

    btTransform at(const btVector3& centre) const { return btTransform(btQuaternion::getIdentity(), centre); }

    // Moves the centre along `motion` up to the first contact (less the skin); returns it.
    std::optional<CastHit> sweep(const btVector3& motion) {
        const btScalar length = motion.length();
        if (length < kTinyMove) return std::nullopt;
        const auto hit = castConvex(state_, shape_, at(centre_), at(centre_ + motion), rules_);
        if (!hit) {
            centre_ += motion;
            return std::nullopt;
        }
        centre_ += motion * (std::max(hit->fraction * length - kSkin, btScalar(0)) / length);
        return hit;
    }

    // A walkable-looking contact on an edge (the rounded bottom touching a ledge's rim) is
    // told apart from a real slope by the surface right behind it: a ledge's top is flat
    // while the contact normal leans, a slope's surface leans like the contact.
    bool isEdge(const CastHit& hit) const {
        btVector3 inward(-hit.normal.x(), 0, -hit.normal.z());
        if (inward.length2() < kTinyMove * kTinyMove) return false;
        inward.normalize();
        const btVector3 from = hit.point + inward * kEdgeProbe + btVector3(0, kEdgeProbe, 0);
        const auto surface = castRay(state_, from, from - btVector3(0, 3 * kEdgeProbe, 0), rules_);
        return !surface || surface->normal.dot(hit.normal) < 0.99f;
    }

    void slideSideways(btVector3 motion) {
        for (int i = 0; i < kSlideIterations && motion.length2() > kTinyMove * kTinyMove; ++i) {
            const btVector3 before = centre_;
            const auto hit = sweep(motion);
            if (!hit) return;
            btVector3 normal = hit->normal;
            // Above the step height only walkable slopes are climbed; anything else stands
            // like a wall, so its slant cannot lift the character.
            const bool climbable = isWalkable(normal) && !isEdge(*hit);
            if (!climbable) {
                result_.hitSides = true;
                normal.setY(0);
                if (normal.length2() < kTinyMove * kTinyMove) return;
                normal.normalize();
            }
            const btVector3 left = motion - (centre_ - before);
            motion = left - normal * left.dot(normal);
        }
    }

    void moveDown(btScalar distance) {
        btVector3 motion(0, -distance, 0);
        for (int i = 0; i < kSlideIterations && motion.length2() > kTinyMove * kTinyMove; ++i) {
            const btVector3 before = centre_;
            const auto hit = sweep(motion);
            if (!hit) return;
            if (isWalkable(hit->normal)) {
                result_.grounded = true;
                return;
            }
            // Too steep to stand on: slide down along it.
            result_.hitSides = true;
            const btVector3 left = motion - (centre_ - before);
            motion = left - hit->normal * left.dot(hit->normal);
            if (motion.y() >= 0) return;
        }
    }

    bool groundBelow() const {
        const auto hit = castConvex(state_, shape_, at(centre_), at(centre_ - btVector3(0, 2 * kSkin, 0)), rules_);
        return hit && isWalkable(hit->normal);
    }

    // Pushes the capsule out of whatever it was left inside (a dynamic body that moved
    // into it, a height raised under a ceiling), deepest contact first.
    void depenetrate() {
        btCollisionObject probe;
        probe.setCollisionShape(const_cast<btConvexShape*>(&shape_));
        for (int i = 0; i < kDepenetrationIterations; ++i) {
            probe.setWorldTransform(at(centre_));
            const auto contacts = contactsOf(state_, probe, rules_);
            const auto deepest = std::min_element(contacts.begin(), contacts.end(),
                                                  [](const Contact& a, const Contact& b) { return a.distance < b.distance; });
            if (deepest == contacts.end() || deepest->distance > -kSkin * 0.1f) return;
            centre_ += deepest->pushOut * (kSkin * 0.5f - deepest->distance);
        }
    }

    WorldState& state_;
    CharacterRecord& character_;
    const btConvexShape& shape_;
    btScalar halfHeight_;
    VolumeRules rules_;
    btVector3 centre_;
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
        if (!character.useGravity || !state.bodies.at(character.body).enabled) return;
        if (character.grounded && character.verticalSpeed < 0) character.verticalSpeed = 0;
        character.verticalSpeed += gravity * seconds;
        const CharacterMoveResult result =
            moveCharacterNow(state, index, btVector3(0, character.verticalSpeed * seconds, 0));
        CharacterRecord& moved = state.characters.at(index);
        if ((result.grounded && moved.verticalSpeed < 0) || (result.hitAbove && moved.verticalSpeed > 0)) {
            moved.verticalSpeed = 0;
        }
    });
}

}  // namespace engine::physics_detail
