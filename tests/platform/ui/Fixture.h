#pragma once
// An overlay canvas on a 1000 x 2000 screen with an event system, and element builders.

#include <gtest/gtest.h>

#include <string>

#include "platform/loop/Runtime.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectLayout.h"

namespace platform::uitest {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(1000, 2000);
        canvasObject = GameObject::Create("Canvas", TransformKind::Rect);
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    static RectTransform& Rt(const Handle<GameObject>& go) { return static_cast<RectTransform&>(*go->transform()); }
    // A child with an image: anchored at the parent's centre, `size` big, at `pos`.
    Handle<GameObject> Element(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, bool image = true) {
        auto go = GameObject::Create(name, TransformKind::Rect);
        go->transform()->SetParent(parent, false);
        RectTransform& r = Rt(go);
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        if (image) go->AddComponent<Image>();
        return go;
    }
    Runtime rt;
    Handle<GameObject> canvasObject;
    Handle<Canvas> canvas;
};

}  // namespace platform::uitest
