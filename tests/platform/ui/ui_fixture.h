/*
 * Drives UI tests through touches: a test builds a canvas, hangs rectangles or images from it and
 * makes an event system, then moves fingers about. Down, MoveTo and Up each feed one touch event
 * into the input state and then step the runtime, so the UI has had a frame to react before the
 * test looks at it. Neither a canvas nor an event system exists until the test makes one.
 */
#pragma once
/// A runtime with input and a UI on a 400 × 800 screen, and builders for canvases and rectangles.

#include "platform/input/input_service.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

namespace Testing {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        // Points into the installed service's own state, so it is not owned here.
        input = &Platform::InputService::Install(fixture.runtime()).state;
        Platform::UiService::Get().SetScreenSize({400.0f, 800.0f});
    }

    Platform::SceneObject& MakeCanvas(std::string name = "Canvas", int sortingOrder = 0) {
        Platform::SceneObject& object = Platform::SceneObject::Create(std::move(name));
        object.AddComponent<Platform::RectTransform>();
        object.AddComponent<Platform::Canvas>().sortingOrder = sortingOrder;
        return object;
    }

    /// A rectangle at `pixels` of its parent's area, measured from the parent's bottom left.
    Platform::RectTransform& MakeRect(Platform::SceneObject& parent, std::string name,
                                      Platform::Rect pixels) {
        Platform::SceneObject& object = Platform::SceneObject::Create(std::move(name));
        object.SetParent(&parent, false);
        auto& rect = object.AddComponent<Platform::RectTransform>();
        // With both anchors and the pivot at the parent's bottom left, anchoredPosition is the
        // rectangle's own bottom left corner and sizeDelta its full size: {10, 20, 100, 50}
        // reaches from (10, 20) to (110, 70).
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {0.0f, 0.0f};
        rect.pivot = {0.0f, 0.0f};
        rect.anchoredPosition = pixels.min();
        rect.sizeDelta = pixels.size();
        return rect;
    }

    Platform::UiImage& MakeImage(Platform::SceneObject& parent, std::string name, Platform::Rect pixels) {
        return MakeRect(parent, std::move(name), pixels).Owner().AddComponent<Platform::UiImage>();
    }

    Platform::EventSystem& MakeEventSystem() {
        return Platform::SceneObject::Create("EventSystem").AddComponent<Platform::EventSystem>();
    }

    // Feeds the event without stepping, so touches of several fingers can land in the same frame.
    void Touch(Platform::InputEventKind kind, Platform::Vector2 at, int finger = 1) {
        input->Feed(Platform::InputEvent::Touch(kind, finger, at));
    }
    /// One frame with the finger down at `at`.
    void Down(Platform::Vector2 at, int finger = 1) {
        Touch(Platform::InputEventKind::TouchDown, at, finger);
        fixture.Step();
    }
    void MoveTo(Platform::Vector2 at, int finger = 1) {
        Touch(Platform::InputEventKind::TouchMove, at, finger);
        fixture.Step();
    }
    void Up(Platform::Vector2 at, int finger = 1) {
        Touch(Platform::InputEventKind::TouchUp, at, finger);
        fixture.Step();
    }
    // Takes two frames, with the press and the release in separate ones.
    void Tap(Platform::Vector2 at) {
        Down(at);
        Up(at);
    }

    RuntimeFixture fixture;
    Platform::InputState* input = nullptr;
};

} // namespace Testing
