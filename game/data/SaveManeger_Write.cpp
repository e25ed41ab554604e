// The full write of the saved state and the keys written on their own.
#include "engine/core/Log.h"
#include "game/data/SaveManeger.h"

using engine::Log;

void SaveManeger::SaveDataWrite() {
    ++saveDataWritesAsked;
    StartRoutine(SaveDataWriteWait());
}

uint64_t SaveManeger::SaveDataWriteTicket() {
    SaveDataWrite();
    return saveDataWritesAsked;
}

engine::Routine SaveManeger::SaveDataWriteWait() {
    if (contentMissing) {
        Log::Error("SaveManeger: the game's data is missing; the save is not written");
        ++saveDataWritesEnded;
        co_return;
    }
    // Writes never interleave: a request made while one runs waits its turn.
    while (!saveDataCompleteFlag) co_await engine::NextFrame();
    saveDataCompleteFlag = false;

    // Every key from its member, by its row of the key table, in the full write's order.
    for (const char* key : FullWriteOrder()) WriteKey(key);
    Log::Info("タワー開放番号 ", JoinInts(towerOpenGroupCounter));
    BoostChanceInformationSave();

    Log::Info("データをセーブしました！！");
    // A failed flush leaves the file as the last good write left it and keeps
    // these changes pending, so the next write carries them too.
    if (FlushSave()) {
        ++saveDataWriteCount;
        engine::EventLog::Emit("save written");
    } else {
        Log::Error("SaveManeger: the save could not be written; the last saved state is kept");
    }
    saveDataCompleteFlag = true;
    ++saveDataWritesEnded;
}

void SaveManeger::BoostChanceInformationSave() {
    for (const char* key : BoostKeys()) WriteKey(key);
}

void SaveManeger::SaveTotalPlayCount(int cnt) {
    saveStore.Save("TotalPlayCount", cnt);
    Log::Info("トータル回数更新！！");
}
