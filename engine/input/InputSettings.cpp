/*
 * Builds the table that maps axis and button names to keys, pad inputs and mouse buttons. Load
 * fetches the text and Parse lays its entries over Defaults. Each entry is read into a fresh
 * binding and merged by name once it has passed every check, so a bad entry costs just itself. The
 * read helpers return false with a message in err, and treat a missing key as success that leaves
 * the output alone.
 */
#include "engine/input/InputSettings.h"
#include "engine/core/StrCat.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

using nlohmann::json;

namespace {

// Gravity, sensitivity, dead, snap and invert keep the defaults of AxisBinding.
AxisBinding Axis(const std::string& name, std::vector<KeyCode> neg, std::vector<KeyCode> pos, GamepadAxis padAxis,
                 std::vector<GamepadButton> padNeg, std::vector<GamepadButton> padPos) {
    AxisBinding a;
    a.name = name;
    a.negative = std::move(neg);
    a.positive = std::move(pos);
    a.padAxis = padAxis;
    a.padNegative = std::move(padNeg);
    a.padPositive = std::move(padPos);
    return a;
}

ButtonBinding Button(const std::string& name, std::vector<KeyCode> keys, std::vector<GamepadButton> pad,
                     std::vector<int> mouse = {}) {
    ButtonBinding b;
    b.name = name;
    b.keys = std::move(keys);
    b.pad = std::move(pad);
    b.mouse = std::move(mouse);
    return b;
}

// Reads an array of names through fromName, which yields an empty result for a name it does not
// know. The output is replaced as a whole after the last name has been accepted, so a failure
// leaves it untouched. An empty array is valid and clears the list.
template <typename E, typename F>
bool ReadNames(const json& j, const char* key, std::vector<E>& out, F fromName, std::string& err) {
    // The subscript on a const json object requires the key to exist, so this test has to come
    // first.
    if (!j.contains(key)) return true;
    const json& v = j[key];
    if (!v.is_array()) {
        err = std::string(key) + ": expected an array of names";
        return false;
    }
    std::vector<E> names;
    for (const json& n : v) {
        if (!n.is_string()) {
            err = std::string(key) + ": expected an array of names";
            return false;
        }
        auto e = fromName(n.get<std::string>());
        if (!e) {
            err = std::string(key) + ": unknown name '" + n.get<std::string>() + "'";
            return false;
        }
        names.push_back(*e);
    }
    out = std::move(names);
    return true;
}

bool ReadNumber(const json& j, const char* key, float& out, std::string& err) {
    if (!j.contains(key)) return true;
    if (!FromJson(j[key], out, err)) {
        // FromJson puts its reason in err, and the key is put in front so the message names the
        // field.
        err = std::string(key) + ": " + err;
        return false;
    }
    return true;
}

bool ReadBool(const json& j, const char* key, bool& out, std::string& err) {
    if (!j.contains(key)) return true;
    if (!FromJson(j[key], out, err)) {
        err = std::string(key) + ": " + err;
        return false;
    }
    return true;
}

// Fills the binding from one entry of "axes". Omitted fields keep what the caller passed in, and
// Parse passes a fresh AxisBinding. An entry holding just the name "Horizontal" therefore ends up
// with no keys at all instead of inheriting the built-in arrows.
bool ParseAxis(const json& j, AxisBinding& a, std::string& err) {
    // The order of the tests matters: the subscript needs an object with that key, and get_ref
    // throws when the value is not a string.
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() ||
        j["name"].get_ref<const std::string&>().empty()) {
        err = "an axis needs a \"name\"";
        return false;
    }
    a.name = j["name"].get<std::string>();
    if (!ReadNames(j, "negative", a.negative, KeyFromName, err)) return false;
    if (!ReadNames(j, "positive", a.positive, KeyFromName, err)) return false;
    if (!ReadNames(j, "padNegative", a.padNegative, GamepadButtonFromName, err)) return false;
    if (!ReadNames(j, "padPositive", a.padPositive, GamepadButtonFromName, err)) return false;
    if (j.contains("padAxis")) {
        // An explicit null says the axis has no stick.
        if (j["padAxis"].is_null()) {
            a.padAxis.reset();
        } else {
            // A value that is not a string becomes nullopt and so shares the error for an unknown
            // name.
            auto pa = j["padAxis"].is_string() ? GamepadAxisFromName(j["padAxis"].get<std::string>()) : std::nullopt;
            if (!pa) {
                err = "padAxis: expected a gamepad axis name";
                return false;
            }
            a.padAxis = pa;
        }
    }
    if (!ReadNumber(j, "gravity", a.gravity, err) || !ReadNumber(j, "sensitivity", a.sensitivity, err) ||
        !ReadNumber(j, "dead", a.dead, err) || !ReadBool(j, "snap", a.snap, err) ||
        !ReadBool(j, "invert", a.invert, err))
        return false;
    // InputSystem::UpdateAxes divides by 1 - dead, so a dead zone of 1 would divide by zero.
    if (a.dead < 0 || a.dead >= 1) {
        err = "dead: expected 0 <= dead < 1";
        return false;
    }
    return true;
}

bool ParseButton(const json& j, ButtonBinding& b, std::string& err) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() ||
        j["name"].get_ref<const std::string&>().empty()) {
        err = "a button needs a \"name\"";
        return false;
    }
    b.name = j["name"].get<std::string>();
    if (!ReadNames(j, "keys", b.keys, KeyFromName, err)) return false;
    if (!ReadNames(j, "pad", b.pad, GamepadButtonFromName, err)) return false;
    if (j.contains("mouse")) {
        std::vector<int> m;
        if (!FromJson(j["mouse"], m, err)) {
            err = "mouse: " + err;
            return false;
        }
        // Checked before the move, so an entry such as [0, 3] is rejected as a whole.
        for (int v : m)
            if (v < 0 || v > 2) {
                err = "mouse: buttons are 0, 1 or 2";
                return false;
            }
        b.mouse = std::move(m);
    }
    return true;
}

// Replaces the item of the same name in place, or appends it. Replacing keeps the position in the
// list, and when a file repeats a name the last valid entry wins.
template <typename T>
void Upsert(std::vector<T>& list, T item) {
    for (auto& e : list)
        if (e.name == item.name) {
            e = std::move(item);
            return;
        }
    list.push_back(std::move(item));
}

}  // namespace

InputSettings InputSettings::Defaults() {
    using K = KeyCode;
    using P = GamepadButton;
    InputSettings s;
    s.axes.push_back(Axis("Horizontal", {K::LeftArrow, K::A}, {K::RightArrow, K::D}, GamepadAxis::LeftX, {P::DPadLeft},
                          {P::DPadRight}));
    s.axes.push_back(
        Axis("Vertical", {K::DownArrow, K::S}, {K::UpArrow, K::W}, GamepadAxis::LeftY, {P::DPadDown}, {P::DPadUp}));
    // Pad button A serves Fire1, Jump and Submit alike, so one press raises all three.
    s.buttons.push_back(Button("Fire1", {K::LeftControl}, {P::A}, {0}));
    s.buttons.push_back(Button("Fire2", {K::LeftAlt}, {P::B}, {1}));
    s.buttons.push_back(Button("Fire3", {K::LeftShift}, {P::Y}, {2}));
    s.buttons.push_back(Button("Jump", {K::Space}, {P::A}));
    s.buttons.push_back(Button("Xbutton", {K::X}, {P::X}));
    s.buttons.push_back(Button("Bbutton", {}, {P::B}));
    s.buttons.push_back(Button("Submit", {K::Return, K::KeypadEnter}, {P::A}));
    s.buttons.push_back(Button("Cancel", {K::Escape}, {P::B}));
    return s;
}

// Returns a usable table for any text: starting from the defaults, it reports problems through
// fail and carries on with the next entry.
InputSettings InputSettings::Parse(const std::string& text, const std::string& source,
                                   std::vector<std::string>* errors) {
    InputSettings s = Defaults();
    auto fail = [&](const std::string& msg) {
        const std::string line = source + ": " + msg;
        Log::Warning(line);
        if (errors) errors->push_back(line);
    };
    // With exceptions switched off, broken text gives a discarded value instead of a throw.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        fail("not a JSON object; using the built-in input bindings");
        return s;
    }
    // An unknown top-level key is reported but does not stop the known ones from being read.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "axes" && it.key() != "buttons") fail("/" + it.key() + ": unknown key");
    if (j.contains("axes")) {
        if (!j["axes"].is_array()) {
            fail("/axes: expected an array");
        } else {
            for (size_t i = 0; i < j["axes"].size(); ++i) {
                AxisBinding a;
                std::string err;
                // The index in the message is the position in the file's array. A bad second axis
                // in settings/input.json is reported under "settings/input.json: /axes/1: ".
                if (ParseAxis(j["axes"][i], a, err)) Upsert(s.axes, std::move(a));
                else fail(StrCat("/axes/", std::to_string(i), ": ", err));
            }
        }
    }
    if (j.contains("buttons")) {
        if (!j["buttons"].is_array()) {
            fail("/buttons: expected an array");
        } else {
            for (size_t i = 0; i < j["buttons"].size(); ++i) {
                ButtonBinding b;
                std::string err;
                if (ParseButton(j["buttons"][i], b, err)) Upsert(s.buttons, std::move(b));
                else fail(StrCat("/buttons/", std::to_string(i), ": ", err));
            }
        }
    }
    return s;
}

// The path carries no extension; ".json" is added just for the messages. A file that exists but
// cannot be read gives the defaults too.
InputSettings InputSettings::Load(const std::string& path) {
    Resources& r = Resources::Get();
    if (!r.Exists(path, Resources::Kind::Template)) return Defaults();
    auto text = r.LoadText(path, Resources::Kind::Template);
    if (!text) return Defaults();
    return Parse(*text, path + ".json");
}

// The match is exact, including case. The pointer goes into the axes vector, so it is good until
// that vector changes or the settings are replaced.
const AxisBinding* InputSettings::FindAxis(const std::string& name) const {
    for (const auto& a : axes)
        if (a.name == name) return &a;
    return nullptr;
}

const ButtonBinding* InputSettings::FindButton(const std::string& name) const {
    for (const auto& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

}  // namespace engine
