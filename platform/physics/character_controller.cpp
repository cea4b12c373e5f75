/*
 * Runs characters on top of the physics world's bodies. A character is a record that points by
 * index to one gravity-free kinematic body and one capsule volume, with the body's origin at the
 * feet. Movement goes to moveCharacterNow(); the other methods read or change the record and keep
 * body and capsule in step with it. Apart from creation, each looks the handle up first and
 * answers one that is not found with nullopt or false; numbers that are not finite get the same
 * answer.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "platform/math/vec3.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/character_motion.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/volume_shape.h"
#include "platform/physics/world_state.h"

namespace engine {

using physics_detail::CharacterRecord;
using physics_detail::toBullet;
using physics_detail::toEngine;

namespace {

// Short of 90 so that the smallest accepted ground normal stays above 0: the cosine of 89 degrees
// is about 0.017.
constexpr float kMaxSlopeDegrees = 89.0f;

// Returns the first fault found, or nothing when the description will do. The isfinite tests are
// needed beside the ranges because NaN fails each comparison and would slip past a plain radius <=
// 0.
std::optional<std::string> validate(const CharacterDesc& desc) {
    if (!isFinite(desc.feet))
        return "the character's position is not finite";
    if (!std::isfinite(desc.radius) || desc.radius <= 0.0f) {
        return "a character needs a radius above 0, got " + std::to_string(desc.radius);
    }
    if (!std::isfinite(desc.height) || desc.height < 0.0f) {
        return "a character needs a height of at least 0, got " + std::to_string(desc.height);
    }
    if (!std::isfinite(desc.stepHeight) || desc.stepHeight < 0.0f) {
        return "a character's step height must be at least 0, got " +
               std::to_string(desc.stepHeight);
    }
    if (!std::isfinite(desc.maxSlopeDegrees) || desc.maxSlopeDegrees < 0.0f ||
        desc.maxSlopeDegrees > kMaxSlopeDegrees) {
        return "a character's steepest slope must lie in 0..89 degrees, got " +
               std::to_string(desc.maxSlopeDegrees);
    }
    if (desc.layer < 0 || desc.layer >= kPhysicsLayerCount) {
        return "a character's layer must lie in 0..31, got " + std::to_string(desc.layer);
    }
    return std::nullopt;
}

// Lifts the capsule's centre by half its height so that the body's origin stays at the feet: a
// capsule 1.8 high sits 0.9 up. It reads the record, so radius and height must be stored there
// first.
btTransform capsuleOffset(const CharacterRecord& character) {
    return btTransform(btQuaternion::getIdentity(),
                       btVector3(0, physics_detail::capsuleHeight(character) * 0.5f, 0));
}

}  // namespace

PhysicsResult<CharacterHandle> PhysicsWorld::createCharacter(const CharacterDesc& desc) {
    if (const auto fault = validate(desc))
        return PhysicsError{*fault};
    BodyDesc bodyDesc;
    bodyDesc.kind = BodyKind::Kinematic;
    bodyDesc.pose.position = desc.feet;
    bodyDesc.useGravity = false;
    // The position is the one field that comes from the caller and validate() has found it finite,
    // so the result is opened without a check.
    const BodyHandle body = createBody(bodyDesc).value();

    CharacterRecord record;
    record.body = body.index;
    record.radius = desc.radius;
    record.height = desc.height;
    record.stepHeight = desc.stepHeight;
    // A slope's unit normal has the cosine of its angle as y, so steeper ground gives a smaller
    // number: a limit of 45 degrees stores about 0.707 and 0 degrees stores 1.
    record.minGroundNormalY = std::cos(desc.maxSlopeDegrees * std::numbers::pi_v<float> / 180.0f);
    record.useGravity = desc.useGravity;

    VolumeDesc capsule;
    capsule.shape = CapsuleShape{desc.radius, desc.height};
    capsule.offset = toEngine(capsuleOffset(record));
    capsule.layer = desc.layer;
    capsule.collidesWith = desc.collidesWith;
    capsule.userData = desc.userData;
    record.volume = addVolume(body, capsule).value().index;
    state_->bodies.at(body.index).ownedByCharacter = true;
    return state_->characters.add(std::move(record));
}

bool PhysicsWorld::removeCharacter(CharacterHandle character) {
    const CharacterRecord* record = state_->characters.find(character);
    if (record == nullptr)
        return false;
    // The body goes first because its index is read from the record, which the next line removes.
    state_->removeBodyNow(record->body);
    state_->characters.remove(character.index);
    return true;
}

bool PhysicsWorld::isValid(CharacterHandle character) const {
    return state_->characters.find(character) != nullptr;
}

std::optional<CharacterMoveResult> PhysicsWorld::moveCharacter(CharacterHandle character,
                                                               Vec3 displacement) {
    const CharacterRecord* record = state_->characters.find(character);
    if (record == nullptr || !isFinite(displacement))
        return std::nullopt;
    // A switched-off character gets a default result, not nullopt: the call was valid but nothing
    // moved.
    if (!state_->bodies.at(record->body).enabled)
        return CharacterMoveResult{};
    return physics_detail::moveCharacterNow(*state_, character.index, toBullet(displacement));
}

std::optional<Vec3> PhysicsWorld::characterFeet(CharacterHandle character) const {
    const CharacterRecord* record = state_->characters.find(character);
    if (record == nullptr)
        return std::nullopt;
    return toEngine(state_->ownerTransform(state_->bodies.at(record->body)).getOrigin());
}

bool PhysicsWorld::setCharacterFeet(CharacterHandle character, Vec3 feet) {
    CharacterRecord* record = state_->characters.find(character);
    if (record == nullptr || !isFinite(feet))
        return false;
    // What was underfoot at the old place says nothing about the new one. The vertical speed is
    // left as it was.
    record->grounded = false;
    state_->setOwnerTransform(record->body,
                              btTransform(btQuaternion::getIdentity(), toBullet(feet)));
    return true;
}

std::optional<float> PhysicsWorld::characterHeight(CharacterHandle character) const {
    const CharacterRecord* record = state_->characters.find(character);
    return record ? std::optional(record->height) : std::nullopt;
}

// The feet stay put and the capsule changes from the top: going from a capsule 1.8 high to one of
// 1.2 moves its centre from 0.9 to 0.6.
bool PhysicsWorld::setCharacterHeight(CharacterHandle character, float height) {
    CharacterRecord* record = state_->characters.find(character);
    if (record == nullptr || !std::isfinite(height) || height < 0.0f)
        return false;
    record->height = height;
    physics_detail::VolumeRecord& volume = state_->volumes.at(record->volume);
    // The old shape stays alive until the compound and Bullet's pairs have let go of it.
    std::unique_ptr<btCollisionShape> old = std::move(volume.shape);
    volume.shape = physics_detail::makeCapsule(record->radius, height);
    // makeCapsule() gets only the sizes, so the new shape must be given its state pointer and
    // volume index again.
    volume.shape->setUserPointer(state_.get());
    volume.shape->setUserIndex(static_cast<int>(record->volume));
    volume.offset = capsuleOffset(*record);
    state_->rebuildBody(record->body);
    return true;
}

std::optional<float> PhysicsWorld::characterRadius(CharacterHandle character) const {
    const CharacterRecord* record = state_->characters.find(character);
    return record ? std::optional(record->radius) : std::nullopt;
}

std::optional<bool> PhysicsWorld::characterGrounded(CharacterHandle character) const {
    const CharacterRecord* record = state_->characters.find(character);
    return record ? std::optional(record->grounded) : std::nullopt;
}

std::optional<float> PhysicsWorld::characterVerticalSpeed(CharacterHandle character) const {
    const CharacterRecord* record = state_->characters.find(character);
    return record ? std::optional(record->verticalSpeed) : std::nullopt;
}

bool PhysicsWorld::setCharacterVerticalSpeed(CharacterHandle character, float speed) {
    CharacterRecord* record = state_->characters.find(character);
    if (record == nullptr || !std::isfinite(speed))
        return false;
    record->verticalSpeed = speed;
    // An upward speed, as for a jump, takes the character off the ground; zero or a downward speed
    // leaves the flag alone.
    if (speed > 0.0f)
        record->grounded = false;
    return true;
}

bool PhysicsWorld::setCharacterUsesGravity(CharacterHandle character, bool useGravity) {
    CharacterRecord* record = state_->characters.find(character);
    if (record == nullptr)
        return false;
    record->useGravity = useGravity;
    // Without this, a speed gathered while falling would stay on the record after gravity is off.
    if (!useGravity)
        record->verticalSpeed = 0.0f;
    return true;
}

std::optional<VolumeHandle> PhysicsWorld::characterVolume(CharacterHandle character) const {
    const CharacterRecord* record = state_->characters.find(character);
    if (record == nullptr)
        return std::nullopt;
    return state_->volumes.handleOf(record->volume);
}

bool PhysicsWorld::setCharacterEnabled(CharacterHandle character, bool enabled) {
    const CharacterRecord* record = state_->characters.find(character);
    if (record == nullptr)
        return false;
    return setBodyEnabled(state_->bodies.handleOf(record->body), enabled);
}

}  // namespace engine
