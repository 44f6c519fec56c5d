// The solid world's bodies and joints: how they join the engine, each fixed step, and what the step reports.

#include "platform/base/log.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <string_view>

namespace Platform {

namespace {

/// The lightest body the solver is given, so that nothing divides by a mass of zero.
constexpr float LightestMass = 1.0e-7f;
/// Points of a contact farther apart than this are near, not touching, and are not reported.
constexpr float TouchingDistance = 0.01f;
/// Parts of a body placed within this of where they were keep the shape as it was built.
constexpr float PartTolerance = 1.0e-4f;

// Zero, negative, infinite and NaN masses all come back as LightestMass, so the result is always
// finite and above zero. That is what lets a stored mass of -1 in a Body mean "give it again".
float SafeMass(float mass) {
    return std::isfinite(mass) && mass > LightestMass ? mass : LightestMass;
}

/// What each step keeps of a velocity under a drag, never less than none.
float Kept(float drag, float step) {
    // A drag of 2 over a step of 0.02 keeps 0.96 of the velocity. A drag of 60 would give -0.2,
    // which the clamp turns into 0, so that heavy drag stops a body and never reverses it. Zero,
    // negative or non-finite drag leaves the velocity whole.
    return std::isfinite(drag) && drag > 0.0f ? std::max(0.0f, 1.0f - drag * step) : 1.0f;
}

// Gives 0 for a frozen axis and 1 for a free one. The engine uses the result as a factor on each
// axis, and PrepareBodies and FinishBodies multiply velocities by it.
btVector3 Freedom(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                  RigidbodyConstraints z) {
    return {AnyFrozen(constraints, x) ? 0.0f : 1.0f, AnyFrozen(constraints, y) ? 0.0f : 1.0f,
            AnyFrozen(constraints, z) ? 0.0f : 1.0f};
}

btVector3 LinearFreedom(RigidbodyConstraints constraints) {
    return Freedom(constraints, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                   RigidbodyConstraints::FreezePositionZ);
}

btVector3 AngularFreedom(RigidbodyConstraints constraints) {
    return Freedom(constraints, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                   RigidbodyConstraints::FreezeRotationZ);
}

// Compares the lists place by place, so the same parts in another order count as changed. Serials
// and keys must match exactly, while the pose has some slack: a part on a child object is worked
// out afresh from world poses at each sync, and rounding alone must not rebuild the shape.
bool SameParts(const std::vector<BodyPart>& a, const std::vector<BodyPart>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].serial != b[i].serial || !(a[i].key == b[i].key) ||
            a[i].local.getOrigin().distance(b[i].local.getOrigin()) > PartTolerance ||
            a[i].local.getRotation().angleShortestPath(b[i].local.getRotation()) > PartTolerance) {
            return false;
        }
    }
    return true;
}

void Clear(btJointFeedback& feedback) {
    feedback.m_appliedForceBodyA.setZero();
    feedback.m_appliedTorqueBodyA.setZero();
    feedback.m_appliedForceBodyB.setZero();
    feedback.m_appliedTorqueBodyB.setZero();
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    // The cast holds because only Dispatcher's constructor installs this callback, so the
    // dispatcher handed back is one of ours.
    auto& ours = static_cast<Dispatcher&>(dispatcher);
    if (ours.world.AllIgnored(pair.m_pProxy0->m_clientObject, pair.m_pProxy1->m_clientObject)) {
        // The pair may have touched before it was ignored; its old points would still push.
        if (pair.m_algorithm != nullptr) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) {
                manifolds[i]->clearManifold();
            }
        }
        // Returning before the default callback keeps the narrow phase from running for this pair,
        // so no new contact points are made.
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

/// Reports go out in this order: exits, then enters, then stays, as trigger reports do.
struct CollisionPhase {
    // The name is for components that are not a CollisionListener and are called through
    // CallMethod; the member pointer is for those that are.
    std::string_view method;
    void (CollisionListener::*hook)(const Collision&);
};
// ReportContacts indexes this table with the same numbers as its own lists of pairs, so the two
// orders must change together.
constexpr std::array<CollisionPhase, 3> CollisionPhases{
    {{"OnCollisionExit", &CollisionListener::OnCollisionExit},
     {"OnCollisionEnter", &CollisionListener::OnCollisionEnter},
     {"OnCollisionStay", &CollisionListener::OnCollisionStay}}};

/// Hands one report to every component of `self`'s object and, when its body sits elsewhere, of the body's
/// object. Components added or destroyed by a listener are skipped.
void ReportCollision(Collider& self, const Collision& collision, const CollisionPhase& phase) {
    // The targets are gathered before anyone is called, since a listener may add or destroy
    // components and so upset a loop over the live list.
    std::vector<Ref<Component>> targets;
    for (const auto& component : self.Owner().Components()) {
        targets.emplace_back(component.get());
    }
    Rigidbody* body = self.AttachedRigidbody();
    if (body != nullptr && &body->Owner() != &self.Owner()) {
        for (const auto& component : body->Owner().Components()) {
            targets.emplace_back(component.get());
        }
    }
    Ref<Collider> other(*collision.collider);
    // Taken once, before the first listener runs, so that every named call passes the same name
    // even if a listener renames the object.
    std::string otherName = collision.collider->Owner().name;
    for (const Ref<Component>& target : targets) {
        Component* component = target.Get();
        if (component == nullptr || other.Get() == nullptr) {
            continue;
        }
        // A native listener gets the whole collision. Any other component is called by name with
        // the other object's name and, if that call reports failure, once more with no argument.
        if (auto* listener = dynamic_cast<CollisionListener*>(component)) {
            (listener->*phase.hook)(collision);
        } else if (!CallMethod(*component, phase.method, CallArgument::Of(otherName))) {
            CallMethod(*component, phase.method);
        }
    }
}

} // namespace

Dispatcher::Dispatcher(btCollisionConfiguration* configuration, Physics3DWorld& world)
    : btCollisionDispatcher(configuration), world(world) {
    setNearCallback(&NearCallback);
}

// Joining and leaving.

void Physics3DWorld::AddBody(Rigidbody& rigidbody) {
    auto body = std::make_unique<Body>();
    body->serial = nextSerial++;
    body->rigidbody = Ref<Rigidbody>(rigidbody);
    // There is no motion state, so poses pass only through the world transform: PlaceAt and
    // PrepareBodies write it, FinishBodies reads it. The mass and inertia here are stand-bys until
    // ApplyFields runs, which it must do in full because the record's mass starts at -1.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &body->empty, btVector3(1.0f, 1.0f, 1.0f));
    // The engine's own damping stays off because PrepareBodies applies drag itself; with both, a
    // body would be slowed twice.
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    body->object = std::make_unique<btRigidBody>(info);
    // AllIgnored turns this pointer back into a Body once the index says BodyTag, so the two are
    // set together. The record lives on the heap, and its address holds when ownership moves into
    // the map.
    body->object->setUserPointer(body.get());
    body->object->setUserIndex(BodyTag);
    // Gravity is the body's own, so that `useGravity` and a changed world gravity both reach it.
    body->object->setFlags(body->object->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->object->setSleepingThresholds(0.1f, 0.1f);
    body->PlaceAt(rigidbody.GetTransform().Position(), rigidbody.GetTransform().Rotation());
    rigidbody.serial = body->serial;
    // The body is only recorded here. It enters the engine's world in SyncBody, once its component
    // is active and its shape and mass are known.
    bodies.emplace(body->serial, std::move(body));
}

void Physics3DWorld::RemoveBody(Rigidbody& rigidbody) {
    auto found = bodies.find(rigidbody.serial);
    // The lookup above needs the old serial, so it is cleared only now. It is cleared even when no
    // record was found.
    rigidbody.serial = 0;
    if (found == bodies.end()) {
        return;
    }
    // The order matters: constraints and the engine let go of the body first, then colliders
    // forget its serial, and the record is erased last because the loop still reads its key.
    LeaveWorld(*found->second);
    for (auto& [serial, entry] : entries) {
        if (entry->body == found->first) {
            entry->body = 0;
        }
    }
    bodies.erase(found);
}

void Physics3DWorld::AddJoint(Joint& joint) {
    auto entry = std::make_unique<JointEntry>();
    entry->serial = nextSerial++;
    entry->joint = Ref<Joint>(joint);
    // No constraint exists yet; SyncJoint makes it when the bodies it needs are in the world.
    joint.serial = entry->serial;
    joints.emplace(entry->serial, std::move(entry));
}

void Physics3DWorld::RemoveJoint(Joint& joint) {
    auto found = joints.find(joint.serial);
    joint.serial = 0;
    if (found != joints.end()) {
        // The engine's world holds a plain pointer to the constraint, so it has to be taken out
        // before the entry that owns it is erased.
        DropConstraint(*found->second);
        joints.erase(found);
    }
}

Physics3DWorld::Body* Physics3DWorld::FindBody(uint64_t serial) {
    auto found = bodies.find(serial);
    return found != bodies.end() ? found->second.get() : nullptr;
}

Physics3DWorld::JointEntry* Physics3DWorld::FindJoint(uint64_t serial) {
    auto found = joints.find(serial);
    return found != joints.end() ? found->second.get() : nullptr;
}

// Takes the body out of the simulation but keeps its record, so that SyncBody can bring it back
// when the component is enabled again. Joints that held it lose their constraint here, and
// SyncJoint makes a new one later. Calling it for a body already outside does no harm.
void Physics3DWorld::LeaveWorld(Body& body) {
    // A constraint must never outlive a body it holds in the engine's world.
    for (auto& [serial, joint] : joints) {
        if (joint->constraint != nullptr && (joint->bodyA == body.serial || joint->bodyB == body.serial)) {
            DropConstraint(*joint);
        }
    }
    if (body.inWorld) {
        engine->world.removeRigidBody(body.object.get());
        body.inWorld = false;
    }
}

// Bringing bodies up to their components.

void Physics3DWorld::AssignParts() {
    // Every list is emptied before any is filled, because the entries of one body may come
    // anywhere in the second loop. This has to run before SyncBody, which takes each wanted
    // collider to be alive and does not test it again.
    for (auto& [serial, body] : bodies) {
        body->wanted.clear();
    }
    for (auto& [serial, entry] : entries) {
        uint64_t owner = 0;
        Collider* collider = entry->collider.Get();
        // Mesh colliders stay scenery: the solver cannot move hollow triangles.
        if (collider != nullptr && collider->IsActiveAndEnabled() && !collider->isTrigger &&
            dynamic_cast<MeshCollider*>(collider) == nullptr) {
            if (Rigidbody* rigidbody = collider->AttachedRigidbody()) {
                if (Body* body = FindBody(rigidbody->serial)) {
                    owner = body->serial;
                    body->wanted.push_back(serial);
                }
            }
        }
        // Written for every entry, so a collider that was disabled, turned into a trigger or lost
        // its body goes back to 0 and no longer counts as a part.
        entry->body = owner;
    }
}

// Brings one body up to its component in a fixed order: shapes, then surface, then mass and flags,
// then its place in the world. A missing or disabled component takes the body out instead.
void Physics3DWorld::SyncBody(Body& body) {
    Rigidbody* rigidbody = body.rigidbody.Get();
    if (rigidbody == nullptr || !rigidbody->IsActiveAndEnabled()) {
        LeaveWorld(body);
        return;
    }
    const Transform& transform = rigidbody->GetTransform();
    Vector3 position = transform.Position();
    Quaternion rotation = transform.Rotation();
    btTransform toBody = ToBullet(position, rotation).inverse();
    std::vector<BodyPart> parts;
    bool reshaped = false;
    for (uint64_t serial : body.wanted) {
        Entry& entry = *entries.at(serial);
        Collider& collider = *entry.collider.Get();
        const Transform& placement = collider.GetTransform();
        Vector3 scale = placement.LossyScale();
        ShapeKey key = KeyOf(collider, scale);
        if (entry.shape == nullptr || !(key == entry.key)) {
            // The compound still points at the shape being replaced here, so this must lead to
            // RebuildShape before the engine uses the body again. The flag ensures that even where
            // the parts would compare as equal.
            entry.shape = BuildShape(collider, scale, entry.mesh);
            entry.key = key;
            reshaped = true;
        }
        BodyPart part{serial, key, btTransform::getIdentity()};
        if (&collider.Owner() == &rigidbody->Owner()) {
            // Worked out directly, so that a turning body never sees its own parts move.
            part.local.setOrigin(ToBullet(collider.center * scale));
        } else {
            Quaternion partRotation = placement.Rotation();
            // A collider on another object is placed in the world first and then taken into the
            // body's space, so moving that object relative to the body shifts the part and
            // rebuilds the shape.
            part.local = toBody * ToBullet(placement.Position() + partRotation * (collider.center * scale),
                                           partRotation);
        }
        parts.push_back(part);
    }
    if (reshaped || !SameParts(parts, body.parts)) {
        RebuildShape(body, std::move(parts));
    }
    // The engine keeps one surface for each object, so the first wanted collider speaks for the
    // whole body. A body without colliders gets the default surface.
    ApplySurface(*body.object,
                 body.wanted.empty() ? nullptr : entries.at(body.wanted.front())->collider.Get());
    // Must come before the body joins, because the engine sorts it as kinematic or dynamic from
    // its flags and mass at that moment.
    ApplyFields(body);
    if (!body.inWorld) {
        body.PlaceAt(position, rotation);
        engine->world.addRigidBody(body.object.get());
        body.inWorld = true;
        return;
    }
    FollowTransform(body);
}

void Physics3DWorld::FollowTransform(Body& body) {
    Rigidbody* rigidbody = body.rigidbody.Get();
    if (rigidbody == nullptr || !body.inWorld) {
        return;
    }
    const Transform& transform = rigidbody->GetTransform();
    Vector3 position = transform.Position();
    Quaternion rotation = transform.Rotation();
    if (body.kinematic) {
        // With a move waiting, PrepareBodies sets the pose instead, and the transform's pose must
        // not overwrite the start of that sweep.
        if (!body.movePosition && !body.moveRotation) {
            // The engine works out the kinematic body's velocity from where it was to where it is now.
            body.object->setWorldTransform(ToBullet(position, rotation));
        }
        return;
    }
    // The comparison is exact on purpose: FinishBodies stores what it reads back from the
    // transform, so an untouched transform matches to the last bit. PlaceAt stores the new pose,
    // so one move is handled once.
    if (position != body.lastPosition || rotation != body.lastRotation) {
        // Moved by hand since the last step: a teleport, keeping the velocity.
        body.PlaceAt(position, rotation);
        body.object->activate(true);
    }
}

void Physics3DWorld::RebuildShape(Body& body, std::vector<BodyPart> parts) {
    bool wasInWorld = body.inWorld;
    // The body leaves while its shape changes, so that the bounds and contacts the engine cached
    // for the old parts go with it. Joint constraints can stay, since the engine's object itself
    // lives on.
    if (wasInWorld) {
        engine->world.removeRigidBody(body.object.get());
        body.inWorld = false;
    }
    body.object->setCollisionShape(&body.empty);
    while (body.compound.getNumChildShapes() > 0) {
        body.compound.removeChildShapeByIndex(body.compound.getNumChildShapes() - 1);
    }
    for (const BodyPart& part : parts) {
        body.compound.addChildShape(part.local, entries.at(part.serial)->shape.get());
    }
    body.parts = std::move(parts);
    body.object->setCollisionShape(&body.compound);
    // The spread of mass follows the shape.
    body.mass = -1.0f;
    if (wasInWorld) {
        // The mass of -1 set above differs from anything SafeMass returns, so this call works out
        // the inertia from the new parts. A body outside the world gets the same from SyncBody
        // before it joins.
        ApplyFields(body);
        engine->world.addRigidBody(body.object.get());
        body.inWorld = true;
    }
}

void Physics3DWorld::ApplyFields(Body& body) {
    Rigidbody* rigidbody = body.rigidbody.Get();
    if (rigidbody == nullptr) {
        return;
    }
    btRigidBody& object = *body.object;
    float mass = SafeMass(rigidbody->mass);
    bool kinematic = rigidbody->isKinematic;
    if (kinematic != body.kinematic || mass != body.mass) {
        // The engine files kinematic and dynamic bodies apart when they join, so a change goes out and in.
        bool rejoin = body.inWorld && kinematic != body.kinematic;
        // Only a body now in the world is taken out and put back. RebuildShape clears inWorld
        // before it calls this method, so the body is never removed or added twice.
        if (rejoin) {
            engine->world.removeRigidBody(&object);
        }
        if (kinematic) {
            object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            object.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
            object.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            object.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
            // A kinematic body is kept awake, since it moves by being placed and not by forces
            // that would wake it.
            object.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            object.setCollisionFlags(object.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            // A body without parts has no shape to derive inertia from, so it gets its mass on
            // each axis: a mass of 2 gives (2, 2, 2), and it can still be turned.
            btVector3 inertia(mass, mass, mass);
            if (body.compound.getNumChildShapes() > 0) {
                body.compound.calculateLocalInertia(mass, inertia);
            }
            object.setMassProps(mass, inertia);
            // Refreshes the world-space inertia from the new local one; without it the old values
            // would stand until the engine next updates them.
            object.updateInertiaTensor();
            if (body.kinematic) {
                // The state must be forced, because the engine ignores an ordinary change away
                // from DISABLE_DEACTIVATION and the body could never sleep again.
                object.forceActivationState(ACTIVE_TAG);
                object.activate(true);
            }
        }
        body.kinematic = kinematic;
        body.mass = mass;
        if (rejoin) {
            engine->world.addRigidBody(&object);
        }
    }
    RigidbodyConstraints constraints = rigidbody->constraints;
    // From here on the fields are given at every sync, outside the test for a changed mass, so
    // that new constraints, useGravity or world gravity take hold without a rejoin.
    object.setLinearFactor(LinearFreedom(constraints));
    object.setAngularFactor(AngularFreedom(constraints));
    bool falls = rigidbody->useGravity && !kinematic;
    object.setGravity(falls ? ToBullet(gravity) : btVector3(0.0f, 0.0f, 0.0f));
}

// Joints.

void Physics3DWorld::SyncJoint(JointEntry& entry) {
    Joint* joint = entry.joint.Get();
    if (joint == nullptr || entry.broken || !joint->IsActiveAndEnabled()) {
        DropConstraint(entry);
        return;
    }
    Rigidbody* own = joint->GetComponent<Rigidbody>();
    Body* a = own != nullptr ? FindBody(own->serial) : nullptr;
    if (a == nullptr || !a->inWorld) {
        // Only a missing Rigidbody is worth an error, and it is logged once for each joint. A body
        // that is merely out of the world may come back, so that case stays quiet.
        if (own == nullptr && !entry.warned) {
            Log::Error("{} on '{}' needs a Rigidbody on its own object; it holds nothing",
                       joint->GetType().Name(), joint->Owner().name);
            entry.warned = true;
        }
        DropConstraint(entry);
        return;
    }
    Rigidbody* other = joint->connectedBody.Get();
    Body* b = other != nullptr ? FindBody(other->serial) : nullptr;
    // A connected body that is gone, out of the world, or the joint's own body leaves the world as the other
    // side.
    if (b != nullptr && (!b->inWorld || b == a)) {
        b = nullptr;
    }
    uint64_t sideB = b != nullptr ? b->serial : 0;
    // A standing constraint is kept while both sides are the same. Anchor, axis and limits are
    // read only when one is made.
    if (entry.constraint != nullptr && entry.bodyA == a->serial && entry.bodyB == sideB) {
        return;
    }
    DropConstraint(entry);

    btRigidBody& bodyA = *a->object;
    // The engine's fixed body stands for the world. Its pose is taken as identity, so the joint's
    // frame on that side is simply the world frame.
    btRigidBody& bodyB = b != nullptr ? *b->object : btTypedConstraint::getFixedBody();
    btTransform poseB = b != nullptr ? bodyB.getWorldTransform() : btTransform::getIdentity();
    const Transform& placement = joint->GetTransform();
    Vector3 anchor = placement.TransformPoint(joint->anchor);
    if (auto* hinge = dynamic_cast<HingeJoint*>(joint)) {
        Vector3 axis = hinge->axis;
        // Written as a negated test so that a NaN length fails it too. A zero or non-finite axis
        // cannot be normalized and falls back to the x axis.
        if (!(glm::length(axis) > 0.0f) || !std::isfinite(glm::length(axis))) {
            axis = Vector3(1.0f, 0.0f, 0.0f);
        }
        btVector3 worldAxis = ToBullet(glm::normalize(placement.TransformDirection(glm::normalize(axis))));
        // The engine's hinge turns about its frame's third axis.
        btTransform frame(shortestArcQuat(btVector3(0.0f, 0.0f, 1.0f), worldAxis), ToBullet(anchor));
        // Both local frames come from the same world frame, so the hinge angle is zero in the pose
        // the bodies have now, and the limits are counted from there.
        auto constraint = std::make_unique<btHingeConstraint>(
            bodyA, bodyB, bodyA.getWorldTransform().inverse() * frame, poseB.inverse() * frame, false);
        if (hinge->useLimits) {
            // Limits given the wrong way round are put in order, because the engine takes a low
            // above the high as no limit at all. A min of 30 and a max of -30 still allow -30 to
            // 30 degrees.
            float low = std::min(hinge->limits.min, hinge->limits.max);
            float high = std::max(hinge->limits.min, hinge->limits.max);
            constraint->setLimit(glm::radians(low), glm::radians(high));
        }
        entry.constraint = std::move(constraint);
    } else {
        // Any frame shared by both sides would hold them as they stand; body A's rotation is used
        // with the anchor as the origin.
        btTransform frame(bodyA.getWorldTransform().getRotation(), ToBullet(anchor));
        entry.constraint = std::make_unique<btFixedConstraint>(
            bodyA, bodyB, bodyA.getWorldTransform().inverse() * frame, poseB.inverse() * frame);
    }
    Clear(entry.feedback);
    entry.constraint->setJointFeedback(&entry.feedback);
    entry.constraint->enableFeedback(true);
    // The engine's flag asks whether to disable collisions between the linked bodies, hence the
    // negation.
    engine->world.addConstraint(entry.constraint.get(), !joint->enableCollision);
    entry.bodyA = a->serial;
    entry.bodyB = sideB;
}

// Resetting the sides along with the constraint makes the next SyncJoint start afresh. Without a
// constraint this only clears the sides.
void Physics3DWorld::DropConstraint(JointEntry& entry) {
    if (entry.constraint != nullptr) {
        engine->world.removeConstraint(entry.constraint.get());
        entry.constraint.reset();
    }
    entry.bodyA = 0;
    entry.bodyB = 0;
}

// Works in two passes. The first reads the loads and drops constraints without calling anyone; the
// second tells listeners, who may add or remove joints and would disturb a loop over the map.
void Physics3DWorld::BreakJoints() {
    std::vector<std::pair<Ref<Joint>, float>> broken;
    for (auto& [serial, entry] : joints) {
        Joint* joint = entry->joint.Get();
        if (joint == nullptr || entry->constraint == nullptr) {
            continue;
        }
        joint->currentForce = FromBullet(entry->feedback.m_appliedForceBodyA);
        joint->currentTorque = FromBullet(entry->feedback.m_appliedTorqueBodyA);
        float force = glm::length(joint->currentForce);
        float torque = glm::length(joint->currentTorque);
        // The limits themselves still hold: with a breakForce of 100, a load of exactly 100 keeps
        // the joint and anything above it breaks. An infinite limit never breaks.
        if (force > joint->breakForce || torque > joint->breakTorque) {
            DropConstraint(*entry);
            // Keeps SyncJoint from making the constraint again while the component still exists.
            entry->broken = true;
            broken.emplace_back(Ref<Joint>(*joint), force);
        }
    }
    for (const auto& [reference, force] : broken) {
        Joint* joint = reference.Get();
        if (joint == nullptr) {
            continue;
        }
        std::vector<Ref<Component>> targets;
        for (const auto& component : joint->Owner().Components()) {
            targets.emplace_back(component.get());
        }
        for (const Ref<Component>& target : targets) {
            Component* component = target.Get();
            if (component == nullptr) {
                continue;
            }
            if (auto* listener = dynamic_cast<JointListener*>(component)) {
                listener->OnJointBreak(force);
            } else if (!CallMethod(*component, "OnJointBreak", CallArgument::Of(force))) {
                CallMethod(*component, "OnJointBreak");
            }
        }
        // Looked up again, since a listener may already have destroyed the joint.
        if (Joint* still = reference.Get()) {
            Destroy(still);
        }
    }
}

// The step.

void Physics3DWorld::PrepareBodies(float step) {
    // A joint the solver passes over, such as one between sleeping bodies, would otherwise keep
    // its last load, and BreakJoints would read it as new.
    for (auto& [serial, entry] : joints) {
        Clear(entry->feedback);
    }
    for (auto& [serial, body] : bodies) {
        Rigidbody* rigidbody = body->rigidbody.Get();
        if (!body->inWorld || rigidbody == nullptr) {
            continue;
        }
        btRigidBody& object = *body->object;
        if (body->movePosition || body->moveRotation) {
            // Starts from the present pose, so that a move of only the position keeps the
            // rotation, and the other way round.
            btTransform pose = object.getWorldTransform();
            if (std::optional<Vector3> position = body->movePosition) {
                pose.setOrigin(ToBullet(*position));
            }
            if (std::optional<Quaternion> rotation = body->moveRotation) {
                pose.setRotation(ToBullet(*rotation));
            }
            // For a kinematic body the interpolation pose is left behind, and the engine takes its
            // velocity from the gap: 0.1 units in a step of 0.02 makes 5 units a second, with
            // which it pushes what it meets.
            object.setWorldTransform(pose);
            if (!body->kinematic) {
                // A dynamic body is placed, keeping its velocity; a kinematic one sweeps there.
                object.setInterpolationWorldTransform(pose);
                object.activate(true);
            }
            body->movePosition.reset();
            body->moveRotation.reset();
        }
        // Taken after a requested move, so that FinishBodies holds a frozen axis at the place
        // moved to and not at the one before.
        body->heldPosition = object.getWorldTransform().getOrigin();
        body->stepVelocity = FromBullet(object.getLinearVelocity());
        if (body->kinematic || object.getActivationState() == ISLAND_SLEEPING) {
            continue;
        }
        // Drag is applied once, before the solver runs: a speed of 10 with a drag of 1 and a step
        // of 0.02 goes in as 9.8. The factors then strip any velocity along or about frozen axes.
        btVector3 linear = object.getLinearVelocity() * Kept(rigidbody->drag, step);
        btVector3 angular = object.getAngularVelocity() * Kept(rigidbody->angularDrag, step);
        object.setLinearVelocity(linear * object.getLinearFactor());
        object.setAngularVelocity(angular * object.getAngularFactor());
    }
}

void Physics3DWorld::FinishBodies() {
    for (auto& [serial, body] : bodies) {
        Rigidbody* rigidbody = body->rigidbody.Get();
        if (!body->inWorld || rigidbody == nullptr) {
            continue;
        }
        btRigidBody& object = *body->object;
        // A sleeping body has not moved, so its transform is left alone.
        if (object.getActivationState() == ISLAND_SLEEPING) {
            continue;
        }
        if (!body->kinematic) {
            btTransform pose = object.getWorldTransform();
            btVector3 origin = pose.getOrigin();
            btVector3 free = object.getLinearFactor();
            // Position correction can still nudge a body along a frozen axis. If it was held at a
            // height of 2 and comes out at 2.003, it is put back to 2.
            for (int axis = 0; axis < 3; ++axis) {
                if (free[axis] == 0.0f) {
                    origin[axis] = body->heldPosition[axis];
                }
            }
            pose.setOrigin(origin);
            object.setWorldTransform(pose);
            object.setLinearVelocity(object.getLinearVelocity() * free);
            btVector3 spin = object.getAngularVelocity() * object.getAngularFactor();
            float limit = std::isfinite(rigidbody->maxAngularVelocity)
                              ? std::max(rigidbody->maxAngularVelocity, 0.0f)
                              : BT_LARGE_FLOAT;
            // A spin of 14 under a limit of 7 is halved, keeping its axis. With a limit of 0 the
            // spin is above zero whenever this runs, so the division holds.
            if (spin.length() > limit) {
                spin *= limit / spin.length();
            }
            object.setAngularVelocity(spin);
        }
        const btTransform& pose = object.getWorldTransform();
        Transform& transform = rigidbody->GetTransform();
        transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        // Read back, so that the next sync tells a hand-made move from the transform's own rounding.
        body->lastPosition = transform.Position();
        body->lastRotation = transform.Rotation();
    }
}

// Contact reports.

bool Physics3DWorld::AllIgnored(const void* a, const void* b) {
    // Spares every pair the work of listing its parts while nothing is ignored.
    if (ignored.empty()) {
        return false;
    }
    auto partsOf = [this](const void* object) {
        std::vector<uint64_t> serials;
        const auto* engineObject = static_cast<const btCollisionObject*>(object);
        if (engineObject->getUserIndex() == BodyTag) {
            for (const BodyPart& part : static_cast<const Body*>(engineObject->getUserPointer())->parts) {
                serials.push_back(part.serial);
            }
        } else if (const Entry* entry = Resolve(object, -1)) {
            serials.push_back(entry->serial);
        }
        return serials;
    };
    std::vector<uint64_t> first = partsOf(a);
    std::vector<uint64_t> second = partsOf(b);
    // An object with no known parts must not count as ignored; the loops below would find nothing
    // to object to and return true.
    if (first.empty() || second.empty()) {
        return false;
    }
    for (uint64_t one : first) {
        for (uint64_t other : second) {
            // One pair of parts that may touch is enough to let the whole pair of objects through.
            // ReportContacts then leaves out the ignored pairs one by one.
            if (!IsIgnored(one, other)) {
                return false;
            }
        }
    }
    return true;
}

void Physics3DWorld::ReportContacts() {
    // Seen from the collider with the lower serial.
    struct Touch {
        std::vector<ContactPoint> contacts;
        Vector3 impulse{0.0f};
    };
    // The map keeps its keys sorted, which the set operations below rely on; lastContacts is
    // sorted for the same reason, being an earlier list of these keys.
    std::map<std::pair<uint64_t, uint64_t>, Touch> touches;
    btCollisionDispatcher& dispatcher = engine->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getDistance() > TouchingDistance) {
                continue;
            }
            // A body is a single object to the engine, so the point's index is passed on to find
            // the collider within it. Touches are therefore kept by collider, not by body.
            const Entry* first = Resolve(manifold.getBody0(), point.m_index0);
            const Entry* second = Resolve(manifold.getBody1(), point.m_index1);
            if (first == nullptr || second == nullptr || first == second || first->isTrigger ||
                second->isTrigger || IsIgnored(first->serial, second->serial)) {
                continue;
            }
            // The engine's normal points from the second object towards the first.
            bool flip = first->serial > second->serial;
            Vector3 normal = FromBullet(point.m_normalWorldOnB) * (flip ? -1.0f : 1.0f);
            // If the first object has serial 7 and the second 3, the key is (3, 7), the normal is
            // turned round and the point on the second object is used. Several manifolds for one
            // pair add up in the same Touch.
            Touch& touch = touches[std::minmax(first->serial, second->serial)];
            touch.contacts.push_back(
                {FromBullet(flip ? point.getPositionWorldOnB() : point.getPositionWorldOnA()), normal,
                 point.getDistance()});
            touch.impulse += normal * point.getAppliedImpulse();
        }
    }
    std::vector<std::pair<uint64_t, uint64_t>> pairs;
    pairs.reserve(touches.size());
    for (const auto& [key, touch] : touches) {
        pairs.push_back(key);
    }
    std::array<std::vector<std::pair<uint64_t, uint64_t>>, 3> phases;
    // If the last step had (1, 2) and (3, 4) and this one has (3, 4) and (5, 6), then (1, 2)
    // exits, (5, 6) enters and (3, 4) stays.
    std::set_difference(lastContacts.begin(), lastContacts.end(), pairs.begin(), pairs.end(),
                        std::back_inserter(phases[0]));
    std::set_difference(pairs.begin(), pairs.end(), lastContacts.begin(), lastContacts.end(),
                        std::back_inserter(phases[1]));
    std::set_intersection(pairs.begin(), pairs.end(), lastContacts.begin(), lastContacts.end(),
                          std::back_inserter(phases[2]));
    // Stored before any listener runs, so the next step compares against what touched in this one,
    // whatever the listeners change.
    lastContacts = std::move(pairs);

    auto colliderOf = [this](uint64_t serial) -> Collider* {
        auto found = entries.find(serial);
        return found != entries.end() ? found->second->collider.Get() : nullptr;
    };
    // How fast each side came in, before the solver pushed them apart.
    auto velocityOf = [this](const Collider& collider) {
        Rigidbody* rigidbody = collider.AttachedRigidbody();
        Body* body = rigidbody != nullptr ? FindBody(rigidbody->serial) : nullptr;
        // A dynamic body gives the velocity PrepareBodies saved. A kinematic one gives the
        // engine's present velocity, since that is worked out from its sweep during the step.
        // Scenery counts as still.
        return body != nullptr && !body->kinematic ? body->stepVelocity
               : body != nullptr                   ? FromBullet(body->object->getLinearVelocity())
                                                   : Vector3(0.0f);
    };
    for (size_t phase = 0; phase < phases.size(); ++phase) {
        for (const auto& key : phases[phase]) {
            auto touch = touches.find(key);
            for (int side = 0; side < 2; ++side) {
                // Looked up again for each side, since the first side's listeners may destroy either.
                Collider* self = colliderOf(side == 0 ? key.first : key.second);
                Collider* other = colliderOf(side == 0 ? key.second : key.first);
                if (self == nullptr || other == nullptr) {
                    break;
                }
                Collision collision;
                collision.collider = other;
                collision.rigidbody = other->AttachedRigidbody();
                // The other's velocity as seen from self: with self at 3 and the other at -2 along
                // x, it is -5.
                collision.relativeVelocity = velocityOf(*other) - velocityOf(*self);
                // A pair that has just parted has no entry in touches, so an exit report carries
                // no contacts and no impulse from here.
                if (touch != touches.end()) {
                    // The Touch was gathered from the side of the lower serial, which is side 0;
                    // the other side sees the impulse and normals reversed.
                    float sign = side == 0 ? 1.0f : -1.0f;
                    collision.impulse = touch->second.impulse * sign;
                    collision.contacts = touch->second.contacts;
                    for (ContactPoint& contact : collision.contacts) {
                        contact.normal *= sign;
                    }
                }
                ReportCollision(*self, collision, CollisionPhases[phase]);
            }
        }
    }
}

} // namespace Platform
