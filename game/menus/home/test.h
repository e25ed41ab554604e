#pragma once
// A developer's probe of the route finder: every frame it draws the route from
// where it stands to the heroine as red debug lines, then jumps to a random
// spot of the floor.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class GameMaster;

class test : public engine::Component {
public:
    static constexpr float kJump = 7.0f;
    // The names the heroine's object has in play, one per armour look.
    static constexpr std::array<const char*, 3> kHeroineNames{"HeroinePlayer0(Clone)", "HeroinePlayer1(Clone)",
                                                              "HeroinePlayer2(Clone)"};

    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<engine::GameObject> playerObj;
    engine::Ref<GameMaster> gameMasterScript;

    void Start() override;
    void Update() override;
    void TestPathLine();

private:
    static engine::GameObject* FindHeroine();
};
