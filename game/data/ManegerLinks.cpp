/*
 * Looks scene objects up by name and writes misses to the log under the owner's name, while the
 * caller goes on with null. Translation keeps its manager in the caller's `cache`, searches again
 * while that is empty, and logs nothing when none exists.
 */
#include "game/data/ManegerLinks.h"

#include "engine/core/Log.h"
#include "game/data/TranslattionManeger.h"

engine::GameObject* ManegerLinks::Find(const char* objectName) const {
    engine::GameObject* o = engine::Find(objectName);
    if (!o) engine::Log::Error(owner_, ": no object \"", objectName, "\" in the scene");
    return o;
}

void ManegerLinks::MissingComponent(const char* typeName, const char* objectName) const {
    engine::Log::Error(owner_, ": no ", typeName, " on the object \"", objectName, "\"");
}

std::string ManegerLinks::Translate(engine::Ref<TranslattionManeger>& cache, const std::string& jp) {
    if (!cache) {
        if (engine::GameObject* o = engine::Find("TranslattionManeger")) cache = o->GetComponent<TranslattionManeger>();
    }
    TranslattionManeger* t = cache.Get();
    return t ? t->TranslationMessageToLocal(jp) : jp;
}
