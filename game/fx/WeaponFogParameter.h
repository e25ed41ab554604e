#pragma once
// On the fog particles of a weapon effect: their size and colour from the owned
// weapon they stand for (size = the table's size times level over limit level),
// following the equipped weapon's ID, grade and level unless pinned.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class ParticleSystem;
}
class SaveManeger;

class WeaponFogParameter : public engine::Component {
public:
    engine::Ref<SaveManeger> saveManegerScript;
    // The fog renderer (its material 0 takes the colour).
    engine::Ref<engine::ParticleSystem> materialData;
    bool updateStart = false;
    engine::Color color{1, 1, 1, 1};
    int oldGrade = -1;
    int oldID = -1;
    int64_t oldLevel = -1;
    bool effectFixFlag = false;
    std::string fixEffectColor;
    int effectFixNum = 0;

    void Start() override;
    void Update() override;
    void EffectFixInit(int num);

protected:
    void Apply(float size, const std::string& colorText);
    bool SaveLoaded() const;

private:
    engine::Routine WeaponFogParameterStart();
};
