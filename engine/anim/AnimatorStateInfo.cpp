/*
 * Answers name queries on a snapshot by hashing the given name once and comparing it with both
 * stored hashes.
 */
#include "engine/anim/AnimatorStateInfo.h"

#include "engine/anim/Animator.h"

namespace engine {

bool AnimatorStateInfo::IsName(const std::string& name) const {
    if (fullPathHash == 0 && shortNameHash == 0) return false;  // no state at all
    const int h = Animator::StringToHash(name);
    return h == fullPathHash || h == shortNameHash;
}

}  // namespace engine
