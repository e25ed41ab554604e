/*
 * Shows user notices on a canvas of its own, one at a time. Update polls the notice list each
 * frame and uses `seen_` as the index of the first notice not yet handled. Show builds the panel
 * the first time it is needed and afterwards restyles and reuses it; Hide only deactivates it.
 * Banners queue up behind each other, while a fatal notice jumps the queue and ends the polling of
 * new ones for good.
 */
#include "engine/ui/NoticeScreen.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/UserNotice.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

NoticeScreen* NoticeScreen::Install(World& world) {
    GameObject* root = world.CreateGameObject("NoticeScreen");
    root->AddComponent<RectTransform>();
    // Sorting order is what puts this canvas above those with lower values.
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    world.DontDestroyOnLoad(root);
    return root->AddComponent<NoticeScreen>();
}

void NoticeScreen::Update() {
    const std::vector<UserNotice::Notice> notices = UserNotice::All();
    // Nothing clears this flag once a fatal notice has set it, so the screen stays covered.
    if (covering_) return;
    // A fatal notice wins over every banner, shown or waiting.
    for (std::size_t i = seen_; i < notices.size(); ++i) {
        if (notices[i].kind == UserNotice::Kind::Fatal) {
            // Marks the waiting banners as handled too; they will not be shown.
            seen_ = notices.size();
            Show(notices[i].text, true);
            return;
        }
    }
    // Unscaled time keeps the banner's duration the same when the game is paused or slowed. Three
    // notices arriving together take about 8 seconds each, 24 in all.
    if (!showing_.empty() && Time::UnscaledTime() - shownAt_ < kBannerSeconds) return;
    if (seen_ < notices.size()) {
        Show(notices[seen_++].text, false);
    } else if (!showing_.empty()) {
        Hide();
    }
}

void NoticeScreen::Show(const std::string& text, bool fatal) {
    if (!panel_) {
        GameObject* panel = world().CreateGameObject("NoticePanel", gameObject()->transform());
        panel->AddComponent<RectTransform>();
        panel->AddComponent<Image>();
        GameObject* label = world().CreateGameObject("NoticeText", panel->transform());
        auto* lrt = label->AddComponent<RectTransform>();
        // Stretches the label with the panel, 48 units narrower and 24 shorter, so it fits both
        // the banner and the full-screen form.
        lrt->SetAnchors({0, 0}, {1, 1});
        lrt->SetSizeDelta({-48, -24});
        Text* t = label->AddComponent<Text>();
        t->SetAlignment(TextAnchor::MiddleCenter);
        t->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
        t->SetColor(Color::White());
        panel_ = panel;
        label_ = t;
    }
    // The whole geometry is set on every call, since the panel may still have the banner's shape
    // when a fatal notice arrives.
    auto* rt = panel_->GetComponent<RectTransform>();
    if (fatal) {
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
        panel_->GetComponent<Image>()->SetColor(Color{0.05f, 0.05f, 0.07f, 1});
        label_->SetFontSize(30);
    } else {
        // Anchored along the top edge with the pivot at its top, so the strip spans the full width
        // and hangs 96 units down.
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, 96});
        rt->SetAnchoredPosition({0, 0});
        panel_->GetComponent<Image>()->SetColor(Color{0.35f, 0.08f, 0.06f, 0.92f});
        label_->SetFontSize(24);
    }
    label_->SetText(text);
    panel_->SetActive(true);
    showing_ = text;
    covering_ = fatal;
    shownAt_ = Time::UnscaledTime();
}

void NoticeScreen::Hide() {
    if (panel_) panel_->SetActive(false);
    // An empty `showing_` is how Update knows that no banner is up.
    showing_.clear();
}

}  // namespace engine
