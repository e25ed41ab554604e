#pragma once
// A caption of the opening in two layouts: the landscape text shows in
// landscape, the portrait text in portrait, each at twice its size.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}
class OpeningManeger;

class OpeningTextChenge : public engine::Component {
public:
    engine::Ref<engine::RectTransform> HorizonTextRect, VertexTextRect;
    engine::Ref<OpeningManeger> OpeningManegerScript;
    engine::Vector3 Vector3Zero{0, 0, 0};
    engine::Vector3 Vector3One{2, 2, 2};
    // Scene fields: the two texts by path from this object.
    std::string horizonTextPath = "Horizon";
    std::string vertexTextPath = "Vertex";

    void Start() override;
    void Update() override;
};
