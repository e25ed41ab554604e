#pragma once
// The start-up links of one manager to the others: objects found by name, their
// components kept in Ref fields, and one error line for each link that stays
// missing. The game runs on with that link null, so every use null-checks it.
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class TranslattionManeger;

class ManegerLinks {
public:
    // `owner` opens every error line ("ItemManeger: ...").
    explicit ManegerLinks(std::string_view owner) : owner_(owner) {}

    // The first active object of that name; null with
    // "<owner>: no object "<name>" in the scene" logged when there is none.
    engine::GameObject* Find(const char* objectName) const;

    // The component T of the object named `objectName` into `ref`. A missing
    // object is logged as Find does and leaves `ref` as it was.
    template <class T>
    T* Link(engine::Ref<T>& ref, const char* objectName) const {
        if (engine::GameObject* o = Find(objectName)) ref = o->GetComponent<T>();
        return ref.Get();
    }

    // As Link, but what is logged is the missing component, whatever the
    // reason: "<owner>: no <typeName> on the object "<objectName>"".
    template <class T>
    T* Need(engine::Ref<T>& ref, const char* typeName, const char* objectName) const {
        if (engine::GameObject* o = engine::Find(objectName)) ref = o->GetComponent<T>();
        if (!ref) MissingComponent(typeName, objectName);
        return ref.Get();
    }

    // The component T of the object named `objectName`: a missing object is
    // logged as Find does, a missing component as Need does.
    template <class T>
    T* Component(const char* objectName, const char* typeName) const {
        engine::GameObject* o = Find(objectName);
        if (!o) return nullptr;
        T* c = o->GetComponent<T>();
        if (!c) MissingComponent(typeName, objectName);
        return c;
    }

    // `jp` in the player's language. The translation manager is looked up on
    // first use (a menu may ask before the owner's start); without one the
    // Japanese text stands.
    static std::string Translate(engine::Ref<TranslattionManeger>& cache, const std::string& jp);

private:
    void MissingComponent(const char* typeName, const char* objectName) const;

    std::string owner_;
};
