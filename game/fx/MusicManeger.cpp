/*
 * Plays the SE source through a method registered by name; with no source set, nothing happens.
 */
#include "game/fx/MusicManeger.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(MusicManeger) { r.Method("PlayerSlashSE", &MusicManeger::PlayerSlashSE); }

void MusicManeger::PlayerSlashSE() {
    if (engine::AudioSource* s = SEaudioSource.Get()) s->Play();
}
