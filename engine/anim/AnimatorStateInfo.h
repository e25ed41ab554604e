#pragma once
// A snapshot of one state of an animator, as GetCurrentAnimatorStateInfo hands it out.

#include <string>

namespace engine {

struct AnimatorStateInfo {
    int fullPathHash = 0;   // Animator::StringToHash("Base Layer.<name>")
    int shortNameHash = 0;  // Animator::StringToHash("<name>")
    // Passes played so far: the whole part counts loops, 1 is the end of a pass.
    // It keeps growing after the end of a state that does not loop.
    float normalizedTime = 0;
    float length = 0;  // seconds of one pass
    float speed = 1;   // the state's own speed
    bool loop = false;

    // By short name ("Open") or full name ("Base Layer.Open").
    bool IsName(const std::string& name) const;
};

}  // namespace engine
