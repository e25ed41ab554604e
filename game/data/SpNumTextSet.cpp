/*
 * Finds the LevelManeger once at start, then writes its expSPpoint, with the digits grouped, into
 * the text of its own object on each update.
 */
#include "game/data/SpNumTextSet.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/resources/TextUtil.h"
#include "game/data/HudWidgetLink.h"
#include "game/data/LevelManeger.h"

ENGINE_REGISTER(SpNumTextSet) {}

void SpNumTextSet::Start() {
    engine::GameObject* levelObj = engine::Find("LevelManeger");
    levelManegerScript = levelObj ? levelObj->GetComponent<LevelManeger>() : nullptr;
    if (!levelManegerScript) engine::Log::Error("SpNumTextSet: no LevelManeger on \"LevelManeger\"");
    spTextBox = gameObject();
}

void SpNumTextSet::Update() {
    // The lookup is not repeated here: without a LevelManeger the text keeps what it already
    // holds.
    if (LevelManeger* levels = levelManegerScript.Get())
        HudWidgetLink::SetText(spTextBox.Get(), engine::TextUtil::GroupDigits(levels->expSPpoint));
}
