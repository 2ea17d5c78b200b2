#pragma once
// An overlay canvas on a 1000 x 2000 screen with an event system, for the list widgets.

#include <gtest/gtest.h>

#include <string>

#include "platform/loop/Runtime.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectLayout.h"

namespace platform::widgetstest {

class WidgetsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(1000, 2000);
        canvasObject = GameObject::Create("Canvas", TransformKind::Rect);
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    static RectTransform& Rt(const Handle<GameObject>& go) { return static_cast<RectTransform&>(*go->transform()); }
    // A rect child centred on its parent.
    Handle<GameObject> Element(const std::string& name, Transform* parent, Vector2 size) {
        auto go = GameObject::Create(name, TransformKind::Rect);
        go->transform()->SetParent(parent ? parent : canvasObject->transform(), false);
        Rt(go).sizeDelta = size;
        return go;
    }
    Runtime rt;  // 0.02 s frames
    Handle<GameObject> canvasObject;
};

}  // namespace platform::widgetstest
