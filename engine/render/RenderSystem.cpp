#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
template <typename T>
void AddOnce(std::vector<T*>& v, T* p) {
    if (p && std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
// `p` is compared as the list's element type sees it (a Renderer* against ParticleSystem* entries).
template <typename T, typename P>
void RemoveAll(std::vector<T*>& v, const P* p) {
    v.erase(std::remove_if(v.begin(), v.end(), [p](T* q) { return static_cast<const P*>(q) == p; }), v.end());
}
}  // namespace

PostProcessSettings& PostProcessSettings::Current() { return Engine::Current().System<RenderSystem>().postProcess; }

RenderSystem::RenderSystem() : device_(std::make_unique<NullRenderDevice>()) {}

RenderSystem::~RenderSystem() {
    // Device data hangs off cached textures; let it go while the device still exists.
    for (auto& [k, t] : textures_) t->deviceData.reset();
}

void RenderSystem::SetDevice(std::unique_ptr<RenderDevice> device) {
    for (auto& [k, t] : textures_) t->deviceData.reset();
    device_ = device ? std::move(device) : std::make_unique<NullRenderDevice>();
}

void RenderSystem::Add(Camera* c) { AddOnce(cameras_, c); }
void RenderSystem::Remove(Camera* c) { RemoveAll(cameras_, c); }
void RenderSystem::Add(Light* l) { AddOnce(lights_, l); }
void RenderSystem::Remove(Light* l) { RemoveAll(lights_, l); }

void RenderSystem::Add(Renderer* r) {
    ++renderersVersion_;
    if (r && !(r->renderSlot_ < renderers_.size() && renderers_[r->renderSlot_] == r)) {
        r->renderSlot_ = renderers_.size();
        renderers_.push_back(r);
    }
    if (auto* p = dynamic_cast<ParticleSystem*>(r)) AddOnce(particles_, p);
    if (auto* t = dynamic_cast<TrailRenderer*>(r)) AddOnce(trails_, t);
}

void RenderSystem::Remove(Renderer* r) {
    ++renderersVersion_;
    if (r && r->renderSlot_ < renderers_.size() && renderers_[r->renderSlot_] == r) {
        renderers_[r->renderSlot_] = nullptr;
        ++rendererHoles_;
    }
    if (r) r->renderSlot_ = SIZE_MAX;
    RemoveAll(particles_, r);
    RemoveAll(trails_, r);
}

uint32_t RenderSystem::NextParticleSeed() {
    // splitmix64 of a counter: well spread seeds, the same sequence every run.
    uint64_t z = (++seedCounter_) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(z ^ (z >> 31));
}

void RenderSystem::AfterLateUpdate() {
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // A stopped system has nothing to move or emit, and a trail that neither lays points
    // nor holds any has nothing to age: a pool of idle effects costs a test each.
    for (ParticleSystem* p : particles_)
        if (!p->isStopped()) p->Advance(p->useUnscaledTime ? unscaled : scaled);
    for (TrailRenderer* t : trails_)
        if (t->emitting || t->positionCount() > 0) t->Advance();
}

void RenderSystem::CompactRenderers() const {
    size_t w = 0;
    for (Renderer* r : renderers_) {
        if (!r) continue;
        r->renderSlot_ = w;
        renderers_[w++] = r;
    }
    renderers_.resize(w);
    rendererHoles_ = 0;
}

void RenderSystem::Render() {
    if (drawOnRequest_ && !frameRequested_) return;
    DrawNow();
}

void RenderSystem::DrawNow() {
    frameRequested_ = false;
    device_->BeginFrame(Screen::Width(), Screen::Height());
    list_.Build(cameras_, Renderers(), lights_);
    device_->DrawScene(engine().world(), list_);
    device_->EndFrame();
    drawnAt_ = engine().clock().frameCount;
}

bool RenderSystem::LatestFrameDrawn() const { return drawnAt_ == engine().clock().frameCount; }

std::shared_ptr<Texture> RenderSystem::LoadTexture(const std::string& path) {
    const std::string key = Resources::Key(path).value_or(path);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    Resources& res = Resources::Get();
    int w = 0, h = 0;
    bool found = false;
    // Only the header is read here; the device reads the pixels when it needs them.
    if (auto file = res.FindFile(path, Resources::Kind::Texture)) {
        std::ifstream in(*file, std::ios::binary);
        std::string head(32, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        found = true;
        if (!Texture::ReadPngSize(head, w, h))
            Log::Once(LogLevel::Warning, "texture.notpng:" + key, Log::Concat("texture \"", path, "\" is not a PNG"));
    } else if (res.Exists(path, Resources::Kind::Texture)) {
        auto bytes = res.LoadBytes(path, Resources::Kind::Texture);
        found = bytes.has_value();
        if (found && !Texture::ReadPngSize(*bytes, w, h))
            Log::Once(LogLevel::Warning, "texture.notpng:" + key, Log::Concat("texture \"", path, "\" is not a PNG"));
    }
    // A missing picture was logged once by the resource index; it draws as a plain 1 x 1 texture.
    const bool missing = !found || w == 0;
    auto tex = std::make_shared<Texture>(path, missing ? 1 : w, missing ? 1 : h, missing);
    textures_.emplace(key, tex);
    return tex;
}

std::shared_ptr<Sprite> RenderSystem::LoadSprite(const std::string& path) {
    const std::string key = Resources::Key(path).value_or(path);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    auto tex = LoadTexture(path);
    auto sprite = Sprite::Create(tex, Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())});
    sprites_.emplace(key, sprite);
    return sprite;
}

}  // namespace engine
