#pragma once
// The window's face of the user notices: a fatal notice covers the screen with
// its text and stays; every other notice shows once as a banner across the top
// for a few seconds. It lives on its own object, kept across scene loads, over
// every other canvas.
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Text;

class NoticeScreen : public Component {
public:
    static constexpr float kBannerSeconds = 8.0f;
    static constexpr int kSortingOrder = 32000;

    // The object with the screen, created once and kept across scene loads.
    static NoticeScreen* Install(class World& world);

    void Update() override;

    // What is on screen now ("" when nothing is); tests read it.
    const std::string& Showing() const { return showing_; }
    bool CoversScreen() const { return covering_; }

private:
    void Show(const std::string& text, bool fatal);
    void Hide();

    std::size_t seen_ = 0;
    double shownAt_ = 0;
    bool covering_ = false;
    std::string showing_;
    Ref<GameObject> panel_;
    Ref<Text> label_;
};

}  // namespace engine
