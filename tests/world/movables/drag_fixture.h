#pragma once
/// Draggables on the interface test game: tracks and draggables built in C++, each object's fields set
/// before its hooks run, and a finger that holds, moves and lifts as the device reports it. The camera
/// looks along +z from 10 units back, 72 pixels a unit, with the origin at the screen's centre.

#include "interface/interface_fixture.h"
#include "platform/physics/collider.h"
#include "world/movables/drag_track_kinds.h"
#include "world/movables/moveable_drag.h"

#include <functional>
#include <vector>

namespace Testing {

class DragFixture : public InterfaceFixture {
protected:
    DragFixture() {
        Tovel::EventManager::OnDraggableSnap->Subscribe(
            [this](Tovel::DragBase*, Tovel::DragTrack* track, Tovel::TrackSnapData* snap) {
                snaps.push_back({track, snap->id});
            });
    }

    /// An object whose components are all set up by `build` before it becomes active.
    Platform::SceneObject& Make(const std::string& name, Platform::Vector3 position,
                                const std::function<void(Platform::SceneObject&)>& build) {
        Platform::SceneObject& object = Platform::SceneObject::Create(name);
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        build(object);
        object.SetActive(true);
        return object;
    }

    template <class Track>
    Track& MakeTrack(const std::string& name, Platform::Vector3 position, float turnDegrees,
                     const std::function<void(Track&)>& setUp) {
        Track* track = nullptr;
        Make(name, position, [&](Platform::SceneObject& object) {
            object.GetTransform().SetEulerAngles({0.0f, 0.0f, turnDegrees});
            track = &object.AddComponent<Track>();
            setUp(*track);
        });
        return *track;
    }

    /// A draggable on the hotspot layer, with a box collider that `colliderOffset` moves off its centre.
    Tovel::Moveable_Drag& MakeDraggable(const std::string& name, Tovel::DragTrack& track, float start,
                                        Platform::Vector3 colliderOffset = Platform::Vector3(0.0f)) {
        Tovel::Moveable_Drag* draggable = nullptr;
        Make(name, track.GetTransform().Position(), [&](Platform::SceneObject& object) {
            object.layer = game.runtime().LayerFromName(settings.hotspotLayer);
            auto& box = object.AddComponent<Platform::BoxCollider>();
            box.size = Platform::Vector3(0.6f);
            box.center = colliderOffset;
            draggable = &object.AddComponent<Tovel::Moveable_Drag>();
            draggable->track = &track;
            draggable->trackValueOnStart = start;
        });
        return *draggable;
    }

    static Tovel::TrackSnapData Snap(int id, float position, float width) {
        Tovel::TrackSnapData snap;
        snap.id = id;
        snap.positionAlong = position;
        snap.width = width;
        return snap;
    }

    static Platform::Vector2 OnScreen(Platform::Vector3 world) {
        return {640.0f + world.x * 72.0f, 360.0f + world.y * 72.0f};
    }

    void TouchMove(Platform::Vector2 at) {
        Device().Feed(Platform::InputEvent::Touch(Platform::InputEventKind::TouchMove, 1, at));
    }

    /// Holds a finger on `path`'s first point until the grab, then moves it along the rest a frame a point.
    void DragAlong(const std::vector<Platform::Vector2>& path) {
        TouchDown(path.front());
        game.Step(12);
        for (Platform::Vector2 point : path) {
            TouchMove(point);
            game.Step();
        }
    }

    /// `count` points from `from` to `to`, both included.
    static std::vector<Platform::Vector2> Line(Platform::Vector2 from, Platform::Vector2 to, int count) {
        std::vector<Platform::Vector2> points;
        for (int i = 0; i < count; i++) {
            points.push_back(Platform::Math::Lerp(from, to, static_cast<float>(i) / (count - 1)));
        }
        return points;
    }

    struct SnapEvent {
        Tovel::DragTrack* track;
        int id;
        bool operator==(const SnapEvent&) const = default;
    };
    std::vector<SnapEvent> snaps;
};

} // namespace Testing
