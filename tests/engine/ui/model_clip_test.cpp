// Models placed in interface elements: the canvas tells each renderer the area its masks leave
// it, and a masked model draws only there (nothing at all once scrolled out of its list).
#include <memory>

#include "engine/render/render.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui::testing {
namespace {

using render::MeshRenderer;

class ModelClip : public UiTest {
protected:
    MeshRenderer* Model(Transform* parent, bool masked) {
        GameObject* model = world.CreateObject("Model", parent);
        auto* r = model->AddComponent<MeshRenderer>();
        r->mesh = render::Shapes::Box(glm::vec3(10.0f));
        r->material.interfaceMasked = masked;
        return r;
    }
    RectTransform* Masked(Transform* parent, glm::vec2 centre, glm::vec2 size) {
        RectTransform* view = At(CreateElement(parent, "View", size), centre);
        view->gameObject().AddComponent<Mask>();
        return view;
    }
    // Meshes a camera looking square on at the window's pixels draws.
    int MeshesDrawn() {
        if (!camera_) {
            GameObject* eye = world.CreateObject("Eye");
            eye->transform().localPosition = {270.0f, 480.0f, -500.0f};
            camera_ = eye->AddComponent<render::Camera>();
            camera_->projection = render::Camera::Projection::Orthographic;
            camera_->orthographicSize = 480.0f;
            camera_->farClipPlane = 2000.0f;
        }
        auto renderer = render::CreateNullRenderer();
        renderer->Render(world);
        return renderer->stats().meshes;
    }

private:
    render::Camera* camera_ = nullptr;
};

TEST_F(ModelClip, AModelInAMaskedElementLearnsTheMasksArea) {
    // 200 canvas units square about (300, 300): pixels 100..200 on a half-size window.
    RectTransform* view = Masked(root(), {300, 300}, {200, 200});
    MeshRenderer* inside = Model(&view->transform(), true);
    MeshRenderer* outside = Model(root(), true);
    Frames(1);
    EXPECT_EQ(inside->clip.min, glm::vec2(100.0f));
    EXPECT_EQ(inside->clip.max, glm::vec2(200.0f));
    EXPECT_EQ(outside->clip.max, glm::vec2(540.0f, 960.0f));  // no mask: the window
    EXPECT_EQ(MeshesDrawn(), 2);
}

TEST_F(ModelClip, AMaskedModelScrolledOutOfItsListIsNotDrawnAnUnmaskedOneIs) {
    RectTransform* list = Masked(root(), {300, 300}, {200, 200});
    // A button far off the list's visible part, holding a masked and an unmasked model.
    RectTransform* button = Masked(&list->transform(), {900, 100}, {100, 100});
    Model(&button->transform(), true);
    Model(&button->transform(), false);
    Frames(1);
    EXPECT_EQ(MeshesDrawn(), 1);
}

}  // namespace
}  // namespace engine::ui::testing
