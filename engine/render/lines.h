// Lines and trails: flat ribbons that always face the camera. A LineRenderer joins points it is
// given; a TrailRenderer leaves a ribbon behind its moving object that fades over `time` seconds
// and records only while emitting.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/render/renderers.h"

namespace engine::render {

class LineRenderer : public Renderable {
public:
    std::vector<glm::vec3> positions;  // world space, or the object's when !useWorldSpace
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;
    glm::vec4 startColor{1.0f}, endColor{1.0f};

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);  // new points repeat the last one (or the origin)
    void SetPosition(int index, const glm::vec3& p);
    glm::vec3 GetPosition(int index) const;

    void Collect(FrameScene& scene, const Camera& camera) const override;
};

class TrailRenderer : public Renderable {
public:
    bool emitting = true;
    float time = 1.0f;  // seconds a point lives
    float startWidth = 0.3f, endWidth = 0.0f;
    glm::vec4 startColor{1.0f}, endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.05f;

    void Clear();
    int positionCount() const { return static_cast<int>(points_.size()); }

    void Collect(FrameScene& scene, const Camera& camera) const override;

protected:
    void LateUpdate() override;
    void OnEnable() override;

private:
    struct Point {
        glm::vec3 position;
        float born;
    };
    std::vector<Point> points_;
    float now_ = 0.0f;
};

}  // namespace engine::render
