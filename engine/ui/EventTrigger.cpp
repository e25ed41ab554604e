/*
 * Routes pointer events to listeners kept per event type. Entry finds or creates the callback for
 * a type, AddListener and the "triggers" field both add to it, and Fire invokes it when a handler
 * method is called. WantsPointerEvent answers from the same list, so adding an entry also changes
 * which events the trigger takes.
 */
#include "engine/ui/EventTrigger.h"
#include <nlohmann/json.hpp>

#include "engine/core/StrCat.h"

#include "engine/core/TypeBuilder.h"
#include "engine/core/EnumJson.h"

namespace engine {

EventTrigger::Callback& EventTrigger::Entry(PointerEventType type) {
    for (auto& i : entries_)
        if (i.type == type) return *i.callback;
    // Each callback has its own heap allocation, so a reference returned earlier stays valid when
    // entries_ grows and moves its items.
    entries_.push_back({type, std::make_unique<Callback>(this)});
    return *entries_.back().callback;
}

int EventTrigger::AddListener(PointerEventType type, std::function<void(PointerEventData&)> fn) {
    return Entry(type).AddListener(std::move(fn));
}

// Counts an entry even when it has no listeners, so calling Entry alone is enough to make the
// trigger take that event.
bool EventTrigger::Has(PointerEventType type) const {
    for (const auto& i : entries_)
        if (i.type == type) return true;
    return false;
}

bool EventTrigger::WantsPointerEvent(PointerEventType type) const {
    // A trigger with only an EndDrag entry still answers true for Drag, since it has to be the
    // drag's target to hear how it ends.
    if (type == PointerEventType::Drag)
        return Has(PointerEventType::Drag) || Has(PointerEventType::BeginDrag) || Has(PointerEventType::EndDrag) ||
               Has(PointerEventType::InitializePotentialDrag);
    return Has(type);
}

void EventTrigger::Fire(PointerEventType type, PointerEventData& e) {
    for (auto& i : entries_)
        if (i.type == type) {
            i.callback->Invoke(e);
            // Entry keeps one item per type, so the search can stop here.
            return;
        }
}

bool FromJson(const nlohmann::json& j, PointerEventType& v, std::string& err) {
    using T = PointerEventType;
    return ReadEnumJson(j, v, err,
                        {{"PointerEnter", T::PointerEnter},
                         {"PointerExit", T::PointerExit},
                         {"PointerDown", T::PointerDown},
                         {"PointerUp", T::PointerUp},
                         {"PointerClick", T::PointerClick},
                         {"InitializePotentialDrag", T::InitializePotentialDrag},
                         {"BeginDrag", T::BeginDrag},
                         {"Drag", T::Drag},
                         {"EndDrag", T::EndDrag},
                         {"Scroll", T::Scroll}});
}

ENGINE_REGISTER(EventTrigger) {
    // Entries are appended to what the trigger already holds, and several for one event share a
    // callback. Errors carry the index, as in "[1]/event: ...".
    r.CustomField("triggers", [](EventTrigger& t, const nlohmann::json& j, std::string& err) {
        if (!j.is_array()) {
            err = "expected an array of {\"event\", \"target\", \"method\"}";
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            const auto& e = j[i];
            if (!e.is_object() || !e.contains("event")) {
                err = StrCat("[", std::to_string(i), "]: an entry needs an \"event\"");
                return false;
            }
            PointerEventType type{};
            if (!FromJson(e["event"], type, err)) {
                err = StrCat("[", std::to_string(i), "]/event: ", err);
                return false;
            }
            // The rest of the entry is parsed as a persistent call, so "event" is removed from a
            // copy first; the source JSON is const.
            nlohmann::json call = e;
            call.erase("event");
            PersistentCall c;
            if (!FromJson(call, c, err)) {
                err = StrCat("[", std::to_string(i), "]: ", err);
                return false;
            }
            t.Entry(type).PersistentCalls().push_back(std::move(c));
        }
        return true;
    });
}

}  // namespace engine
