/*
 * Turns JSON values into typed fields, refusing unfit ones with a message instead of throwing.
 * Wider readers serve narrower ones: int goes through int64_t, float through double, and vectors
 * and rectangles through ReadFloats. Containers use the two ForEach functions, which prefix an
 * index or key to the message on the way out, so nested failures spell out their own path. The
 * readers here assign their target only once the value has been accepted.
 */
#include "engine/core/JsonFields.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <limits>

#include "engine/core/StrCat.h"
#include "engine/resources/TextUtil.h"

namespace engine {

using nlohmann::json;

// `start` runs after the type check, so a value of the wrong kind leaves the caller's list
// uncleared. A refused element does not undo earlier ones: [1, "a"] read into a vector of int
// fails with "[1]: expected an integer" and leaves 1 in it.
bool ForEachJsonArrayItem(const json& j, std::string& err, const std::function<void()>& start,
                          const std::function<bool(const json&, std::string&)>& item) {
    if (!j.is_array()) {
        err = "expected an array";
        return false;
    }
    start();
    for (size_t i = 0; i < j.size(); ++i) {
        if (!item(j[i], err)) {
            err = StrCat("[", std::to_string(i), "]: ", err);
            return false;
        }
    }
    return true;
}

// Follows the same rule as the array walk: `start` is skipped for a non-object, and members read
// before a refusal stay.
bool ForEachJsonObjectMember(const json& j, std::string& err, const std::function<void()>& start,
                             const std::function<bool(const std::string&, const json&, std::string&)>& member) {
    if (!j.is_object()) {
        err = "expected an object";
        return false;
    }
    start();
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!member(it.key(), it.value(), err)) {
            err = StrCat(it.key(), ": ", err);
            return false;
        }
    }
    return true;
}

// Numbers are not converted, so 0 and 1 are refused.
bool FromJson(const json& j, bool& v, std::string& err) {
    if (!j.is_boolean()) {
        err = "expected true or false";
        return false;
    }
    v = j.get<bool>();
    return true;
}

bool FromJson(const json& j, int64_t& v, std::string& err) {
    if (j.is_number_integer()) {
        v = j.get<int64_t>();
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Whole floats are accepted, so 3.0 reads as 3 and 3.5 is refused. The bound lies just
        // under 2^63, about 9.22e18, because casting a double beyond the int64_t range is
        // undefined.
        if (std::floor(d) == d && std::fabs(d) < 9.2e18) {
            v = static_cast<int64_t>(d);
            return true;
        }
    }
    err = "expected an integer";
    return false;
}

bool FromJson(const json& j, int& v, std::string& err) {
    int64_t w = 0;
    if (!FromJson(j, w, err)) return false;
    // The check must precede the cast: 3000000000 fits int64_t but exceeds the 2147483647 of a
    // 32-bit int.
    if (w < std::numeric_limits<int>::min() || w > std::numeric_limits<int>::max()) {
        err = "integer out of range";
        return false;
    }
    v = static_cast<int>(w);
    return true;
}

bool FromJson(const json& j, double& v, std::string& err) {
    if (!j.is_number()) {
        err = "expected a number";
        return false;
    }
    v = j.get<double>();
    return true;
}

bool FromJson(const json& j, float& v, std::string& err) {
    double d = 0;
    if (!FromJson(j, d, err)) return false;
    v = static_cast<float>(d);
    return true;
}

bool FromJson(const json& j, std::string& v, std::string& err) {
    if (!j.is_string()) {
        err = "expected a string";
        return false;
    }
    v = j.get<std::string>();
    return true;
}

// Needs exactly N numbers, integers included. `out` may be partly written on failure, so callers
// pass a local array and copy it after success.
template <int N>
static bool ReadFloats(const json& j, float* out, std::string& err) {
    if (!j.is_array() || j.size() != N) {
        err = StrCat("expected an array of ", std::to_string(N), " numbers");
        return false;
    }
    for (int i = 0; i < N; ++i) {
        if (!j[static_cast<size_t>(i)].is_number()) {
            err = StrCat("expected an array of ", std::to_string(N), " numbers");
            return false;
        }
        out[i] = j[static_cast<size_t>(i)].get<float>();
    }
    return true;
}

bool FromJson(const json& j, Vector2& v, std::string& err) {
    float f[2];
    if (!ReadFloats<2>(j, f, err)) return false;
    v = {f[0], f[1]};
    return true;
}
bool FromJson(const json& j, Vector3& v, std::string& err) {
    float f[3];
    if (!ReadFloats<3>(j, f, err)) return false;
    v = {f[0], f[1], f[2]};
    return true;
}
bool FromJson(const json& j, Vector4& v, std::string& err) {
    float f[4];
    if (!ReadFloats<4>(j, f, err)) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
}
bool FromJson(const json& j, Quaternion& v, std::string& err) {
    // The length picks the form: three numbers are Euler angles, four a quaternion.
    if (j.is_array() && j.size() == 3) {
        Vector3 e;
        if (!FromJson(j, e, err)) return false;
        v = math::Euler(e);
        return true;
    }
    float f[4];
    if (!ReadFloats<4>(j, f, err)) {
        err = "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]";
        return false;
    }
    // The constructor takes w first while the JSON has it last, hence f[3] in front. Normalizing
    // lets [0, 0, 0, 2] stand for the identity rotation.
    v = glm::normalize(Quaternion(f[3], f[0], f[1], f[2]));
    return true;
}

bool ParseHexColor(const std::string& s, Color& out) {
    // Demands the # before the general HTML colour parser sees the text, so a string without it is
    // refused here.
    if (s.empty() || s[0] != '#') return false;
    auto c = TextUtil::ParseHtmlColor(s);
    if (!c) return false;
    out = *c;
    return true;
}

bool FromJson(const json& j, Color& v, std::string& err) {
    if (j.is_string()) {
        if (ParseHexColor(j.get<std::string>(), v)) return true;
        err = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
        return false;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1 for three-channel arrays: [0.5, 0, 0] gives (0.5, 0, 0, 1). Channels
        // are not clamped to 0..1.
        float f[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                err = "expected colour channels as numbers";
                return false;
            }
            f[i] = j[i].get<float>();
        }
        v = {f[0], f[1], f[2], f[3]};
        return true;
    }
    err = "expected a colour [r, g, b, a] or \"#RRGGBBAA\"";
    return false;
}

bool FromJson(const json& j, Rect& v, std::string& err) {
    float f[4];
    if (!ReadFloats<4>(j, f, err)) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
}

}  // namespace engine
