#include "engine/backend/sdl/GlMeshBatches.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/sdl/GlFrameStats.h"
#include "engine/backend/sdl/GlMeshPrograms.h"
#include "engine/backend/sdl/GlPrimitiveLod.h"
#include "engine/backend/sdl/GlResourceCache.h"
#include "engine/backend/sdl/GlVertexLayout.h"
#include "engine/core/Transform.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr size_t kVertexFloats = GlVertexLayout::kVertexFloats;
constexpr size_t kInstanceFloats = GlVertexLayout::kInstanceFloats;
// Meshes this small are merged: every one of them has its vertices on the CPU.
constexpr size_t kMergeVertexLimit = GlResourceCache::kCpuCopyVertexLimit;
constexpr size_t kMaxFacings = 16;
// Blocks of a kept run: cells of space about this many along its longest side.
constexpr int kCellsAcross = 40;

// The sign that turns cross(b - a, c - a) of a triangle as stored towards its front
// side, as the renderer's winding and culling see it: read off the cube's top face,
// which is seen from above.
float FrontSign() {
    static const float sign = [] {
        const auto cube = Mesh::Primitive(PrimitiveType::Cube);
        for (size_t t = 0; t + 2 < cube->indices.size(); t += 3) {
            const Vector3 a = cube->vertices[cube->indices[t]], b = cube->vertices[cube->indices[t + 1]],
                          c = cube->vertices[cube->indices[t + 2]];
            const Vector3 g = glm::cross(b - a, c - a);
            if (a.y > 0.4f && b.y > 0.4f && c.y > 0.4f && std::fabs(g.y) > 1e-6f) return g.y > 0 ? 1.0f : -1.0f;
        }
        return 1.0f;
    }();
    return sign;
}

}  // namespace

GlMeshBatches::GlMeshBatches(GlResourceCache& cache, GlMeshPrograms& programs, GlFrameStats& stats)
    : cache_(cache), programs_(programs), stats_(stats) {}

GlMeshBatches::~GlMeshBatches() {
    ForgetKeptRuns(true);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (mergedVao_) glDeleteVertexArrays(1, &mergedVao_);
    for (GLuint b : {mergedVbo_, mergedEbo_})
        if (b) glDeleteBuffers(1, &b);
}

bool GlMeshBatches::Init() {
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &mergedVao_);
    glGenBuffers(1, &mergedVbo_);
    glGenBuffers(1, &mergedEbo_);
    glBindVertexArray(mergedVao_);
    glBindBuffer(GL_ARRAY_BUFFER, mergedVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedEbo_);
    GlVertexLayout::SetVertexPointers();
    glBindVertexArray(0);
    return instanceVbo_ && mergedVao_ && mergedVbo_ && mergedEbo_;
}

void GlMeshBatches::BeginFrame(int64_t frame) {
    frame_ = frame;
    seenMerged_.swap(lastSeenMerged_);
    seenMerged_.clear();
    ForgetKeptRuns(false);
}

void GlMeshBatches::SetEye(Vector3 eye, bool perspective) {
    eye_ = eye;
    perspective_ = perspective;
}

void GlMeshBatches::Append(Run& run, const RenderList::Item& item, const Mesh* mesh) {
    const Matrix4& m = item.model;
    const glm::mat3 n = glm::inverseTranspose(glm::mat3(m));
    ++run.objects;
    if (!run.merged) {
        const float* mm = glm::value_ptr(m);
        instances_.insert(instances_.end(), mm, mm + 16);
        const float receive = run.receiveShadows ? 1.0f : 0.0f;
        for (int c = 0; c < 3; ++c)
            instances_.insert(instances_.end(), {n[c].x, n[c].y, n[c].z, c == 0 ? receive : 0.0f});
        ++run.count;
        return;
    }
    const GlResourceCache::GpuMesh* gpu = cache_.MeshBuffers(mesh);
    if (!gpu) return;
    const size_t base = mergedVertices_.size() / kVertexFloats;
    const size_t count = gpu->vertices.size() / kVertexFloats;
    mergedVertices_.resize(mergedVertices_.size() + gpu->vertices.size());
    float* out = &mergedVertices_[base * kVertexFloats];
    const float* in = gpu->vertices.data();
    for (size_t v = 0; v < count; ++v, in += kVertexFloats, out += kVertexFloats) {
        const Vector4 p = m * Vector4(in[0], in[1], in[2], 1.0f);
        const Vector3 nn = n * Vector3(in[3], in[4], in[5]);
        out[0] = p.x;
        out[1] = p.y;
        out[2] = p.z;
        out[3] = nn.x;
        out[4] = nn.y;
        out[5] = nn.z;
        std::copy(in + 6, in + kVertexFloats, out + 6);
    }
    const auto b = static_cast<uint32_t>(base);
    for (uint32_t i : mesh->indices) mergedIndices_.push_back(i + b);
    run.count += mesh->indices.size();
}

uint64_t GlMeshBatches::MergedKey(const RenderList::Item* items, const Mesh* const* meshes, size_t count) {
    // What a merged run's vertices are made of: each object's pose (transform
    // versions come from one clock, so an unchanged version is an unchanged
    // pose) and the mesh drawn for it, in order.
    uint64_t h = 0xcbf29ce484222325ull ^ count;
    auto mix = [&h](uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    for (size_t i = 0; i < count; ++i) {
        const RenderList::Item& item = items[i];
        const Transform* t = item.renderer ? item.renderer->transform() : nullptr;
        if (!t) return 0;  // nothing to tell its pose by: never kept
        mix(reinterpret_cast<uintptr_t>(item.renderer));
        mix(t->Version());
        mix(reinterpret_cast<uintptr_t>(meshes[i]));
        mix(meshes[i]->version());
    }
    return h == 0 ? 1 : h;
}

void GlMeshBatches::KeepMerged(uint64_t key, const Run& run, size_t firstVertex, size_t vertexCount) {
    KeptRun kept;
    kept.count = run.count;
    kept.used = frame_;
    const float* vertices = &mergedVertices_[firstVertex * kVertexFloats];
    const auto base = static_cast<uint32_t>(firstVertex);
    auto at = [&](uint32_t index) {
        const float* v = vertices + static_cast<size_t>(index - base) * kVertexFloats;
        return Vector3(v[0], v[1], v[2]);
    };
    Bounds bounds;
    for (size_t v = 0; v < vertexCount; ++v) {
        const Vector3 p(vertices[v * kVertexFloats], vertices[v * kVertexFloats + 1], vertices[v * kVertexFloats + 2]);
        if (v == 0) bounds = Bounds{p, Vector3{0, 0, 0}};
        bounds.Encapsulate(p);
    }
    kept.centre = bounds.center;
    kept.radius = glm::length(bounds.extents);
    // Cells of space for the blocks: about kCellsAcross along the run's longest side.
    const float side = 2.0f * std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z});
    const float cell = std::max(side / static_cast<float>(kCellsAcross), 1e-3f);
    const Vector3 corner = bounds.min();

    // Group the triangles by facing and cell; odd ones (and a crowd of facings) are drawn always.
    struct Tri {
        size_t index;
        float plane;
    };
    struct Group {
        size_t facing;
        int cx, cy, cz;
        std::vector<Tri> tris;
        float plane = 1e30f;  // the least of its triangles'
    };
    std::vector<Vector3> facings;
    std::vector<Group> groups;
    std::unordered_map<uint64_t, size_t> groupOf;
    std::vector<size_t> always;
    const float front = FrontSign();
    auto cellIndex = [&](float v) {
        return static_cast<int>(std::clamp(v / cell, 0.0f, static_cast<float>(kCellsAcross)));
    };
    for (size_t t = run.first; t + 2 < run.first + run.count; t += 3) {
        const Vector3 a = at(mergedIndices_[t]), b = at(mergedIndices_[t + 1]), c = at(mergedIndices_[t + 2]);
        const Vector3 g = glm::cross(b - a, c - a) * front;
        const float len = glm::length(g);
        if (!(len > 1e-12f)) {
            always.push_back(t);
            continue;
        }
        const Vector3 n = g / len;
        size_t facing = facings.size();
        for (size_t i = 0; i < facings.size(); ++i)
            if (glm::dot(n, facings[i]) > 1.0f - 1e-6f) {
                facing = i;
                break;
            }
        if (facing == facings.size()) {
            if (facings.size() == kMaxFacings) {
                always.push_back(t);
                continue;
            }
            facings.push_back(n);
        }
        const Vector3 mid = (a + b + c) / 3.0f - corner;
        const int cx = cellIndex(mid.x), cy = cellIndex(mid.y), cz = cellIndex(mid.z);
        const uint64_t gk = (static_cast<uint64_t>(facing) << 48) | (static_cast<uint64_t>(cz) << 32) |
                            (static_cast<uint64_t>(cy) << 16) | static_cast<uint64_t>(cx);
        auto [it, made] = groupOf.try_emplace(gk, groups.size());
        if (made) groups.push_back({facing, cx, cy, cz, {}});
        Group& group = groups[it->second];
        // The plane through the triangle's corner least far along its facing, so the test
        // in CollectKept never takes a face for turned away when it is not.
        const Vector3 m = facings[facing];
        group.tris.push_back({t, std::min({glm::dot(m, a), glm::dot(m, b), glm::dot(m, c)})});
        group.plane = std::min(group.plane, group.tris.back().plane);
    }
    // Blocks of one facing by how far they lie along it, so that the ones a camera sees come
    // first and join into one range; blocks of one plane (a floor's tops) in rows across
    // space, so that neighbours drawn alike in a shadowed pass join too.
    std::sort(groups.begin(), groups.end(), [](const Group& x, const Group& y) {
        return std::tie(x.facing, x.plane, x.cz, x.cy, x.cx) < std::tie(y.facing, y.plane, y.cz, y.cy, y.cx);
    });
    std::vector<uint32_t> indices;
    indices.reserve(run.count);
    auto put = [&](size_t t) {
        for (size_t k = 0; k < 3; ++k) indices.push_back(mergedIndices_[t + k] - base);
    };
    for (size_t t : always) put(t);
    kept.alwaysIndices = indices.size();
    kept.blocks.reserve(groups.size());
    kept.planes.reserve(run.count / 3 - always.size());
    for (Group& group : groups) {
        std::stable_sort(group.tris.begin(), group.tris.end(),
                         [](const Tri& x, const Tri& y) { return x.plane < y.plane; });
        KeptRun::Block& block = kept.blocks.emplace_back();
        block.normal = facings[group.facing];
        block.firstIndex = static_cast<uint32_t>(indices.size());
        block.triangles = static_cast<uint32_t>(group.tris.size());
        bool first = true;
        for (const Tri& tri : group.tris) {
            put(tri.index);
            kept.planes.push_back(tri.plane);
            for (size_t k = 0; k < 3; ++k) {
                const Vector3 p = at(mergedIndices_[tri.index + k]);
                if (first) block.bounds = Bounds{p, Vector3{0, 0, 0}};
                block.bounds.Encapsulate(p);
                first = false;
            }
        }
    }
    glGenVertexArrays(1, &kept.vao);
    glGenBuffers(1, &kept.vbo);
    glGenBuffers(1, &kept.ebo);
    glBindVertexArray(kept.vao);
    glBindBuffer(GL_ARRAY_BUFFER, kept.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * kVertexFloats * sizeof(float)), vertices,
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, kept.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    GlVertexLayout::SetVertexPointers();
    glBindVertexArray(0);
    keptRuns_.emplace(key, std::move(kept));
}

void GlMeshBatches::CollectKept(const KeptRun& kept, const std::vector<uint8_t>* pick, uint8_t want) {
    auto add = [&](size_t first, size_t count) {
        if (count == 0) return;
        // Neighbouring ranges join into one.
        const size_t at = first * sizeof(uint32_t);
        const size_t lastEnd = drawOffsets_.empty() ? 0
                                                    : reinterpret_cast<size_t>(drawOffsets_.back()) +
                                                          static_cast<size_t>(drawCounts_.back()) * sizeof(uint32_t);
        if (!drawOffsets_.empty() && lastEnd == at) {
            drawCounts_.back() += static_cast<GLsizei>(count);
            return;
        }
        drawCounts_.push_back(static_cast<GLsizei>(count));
        drawOffsets_.push_back(reinterpret_cast<const void*>(at));
    };
    // The triangles drawn always go with the blocks that read the map, or with all of them.
    if (!pick || want) add(0, kept.alwaysIndices);
    // A face is seen when the eye is in front of its plane. Grouped faces share their
    // facing only to within rounding, so the test leans towards drawing: a face drawn
    // needlessly is culled anyway, one left out would be a hole.
    const float reach = glm::length(eye_ - kept.centre) + kept.radius;
    // Facings match to within 1.5 thousandths of a radian; the slack covers that over the reach.
    const float slack = 2e-3f * reach + 1e-3f;
    for (size_t i = 0; i < kept.blocks.size(); ++i) {
        if (pick && (*pick)[i] != want) continue;
        const KeptRun::Block& b = kept.blocks[i];
        size_t seen = b.triangles;
        if (perspective_) {
            const float eye = glm::dot(b.normal, eye_) + slack;
            const auto first = kept.planes.begin() + static_cast<ptrdiff_t>((b.firstIndex - kept.alwaysIndices) / 3);
            seen =
                static_cast<size_t>(std::upper_bound(first, first + static_cast<ptrdiff_t>(b.triangles), eye) - first);
        }
        add(b.firstIndex, seen * 3);
    }
}

bool GlMeshBatches::DrawCollected() {
    if (drawCounts_.empty()) return false;
    glMultiDrawElements(GL_TRIANGLES, drawCounts_.data(), GL_UNSIGNED_INT, drawOffsets_.data(),
                        static_cast<GLsizei>(drawCounts_.size()));
    drawCounts_.clear();
    drawOffsets_.clear();
    return true;
}

void GlMeshBatches::ForgetKeptRuns(bool all) {
    for (auto it = keptRuns_.begin(); it != keptRuns_.end();) {
        if (all || frame_ - it->second.used > kKeptRunFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            const GLuint buffers[] = {it->second.vbo, it->second.ebo};
            glDeleteBuffers(2, buffers);
            it = keptRuns_.erase(it);
        } else {
            ++it;
        }
    }
}

size_t GlMeshBatches::Build(const RenderList::Pass& pass, const std::vector<RenderList::Item>& opaque,
                            const std::vector<RenderList::Item>& blended, int lodBias) {
    instances_.clear();
    mergedVertices_.clear();
    mergedIndices_.clear();
    runs_.clear();
    // Round shapes far away are drawn coarser: how many pixels a unit covers at distance 1.
    const Camera* cam = pass.camera;
    const float height = pass.pixelRect.height;
    float pixelsPerUnit = 0;
    bool ortho = false;
    if (cam) {
        ortho = cam->orthographic;
        pixelsPerUnit =
            ortho ? height / (2.0f * std::max(cam->orthographicSize, 1e-3f))
                  : height / (2.0f * std::tan(std::clamp(cam->fieldOfView, 1.0f, 179.0f) * 0.5f * math::Deg2Rad));
    }
    auto lod = [&](const RenderList::Item& item) -> const Mesh* {
        if (!item.mesh->IsPrimitive() || item.mesh->VertexCount() <= kMergeVertexLimit || !item.renderer || !cam)
            return item.mesh;
        const float diameter = 2.0f * glm::length(item.renderer->WorldBounds().extents);
        const float pixels = diameter * pixelsPerUnit / (ortho ? 1.0f : std::max(item.distance, 0.05f));
        return GlPrimitiveLod::For(item.mesh, GlPrimitiveLod::LevelForPixels(pixels) + lodBias);
    };
    auto start = [&](const RenderList::Item& item, const Mesh* mesh, bool cast, bool receive) {
        Run r;
        r.mesh = mesh;
        r.material = item.material;
        r.castShadows = cast;
        r.receiveShadows = receive;
        r.merged = mesh->VertexCount() <= kMergeVertexLimit;
        r.closed = GlPrimitiveLod::IsClosed(mesh);
        r.first = r.merged ? mergedIndices_.size() : instances_.size() / kInstanceFloats;
        runs_.push_back(r);
    };

    // The opaque runs: first which items form each (and the mesh drawn for each item),
    // then their vertices or instances. A merged run whose objects and poses are the
    // ones of the frame before is kept on the GPU and drawn from there; the floor of a
    // room is carried into world space once, not every frame.
    runItems_.clear();
    runMeshes_.clear();
    std::vector<size_t>& ends = runEnds_;
    ends.clear();
    for (const RenderList::Item& item : opaque) {
        if (item.kind != RenderList::Item::Kind::Mesh || !item.mesh) continue;
        const bool cast = !item.renderer || item.renderer->castShadows;
        const bool receive = !item.renderer || item.renderer->receiveShadows;
        const Mesh* mesh = lod(item);
        if (runs_.empty() || runs_.back().mesh != mesh || runs_.back().material != item.material ||
            runs_.back().castShadows != cast || runs_.back().receiveShadows != receive) {
            if (!runs_.empty()) ends.push_back(runItems_.size());
            start(item, mesh, cast, receive);
        }
        runItems_.push_back(item);
        runMeshes_.push_back(mesh);
    }
    if (!runs_.empty()) ends.push_back(runItems_.size());
    size_t begin = 0;
    for (size_t r = 0; r < runs_.size(); ++r) {
        Run& run = runs_[r];
        const size_t end = ends[r];
        run.first = run.merged ? mergedIndices_.size() : instances_.size() / kInstanceFloats;
        const uint64_t key = run.merged ? MergedKey(&runItems_[begin], &runMeshes_[begin], end - begin) : 0;
        if (key) {
            if (auto it = keptRuns_.find(key); it != keptRuns_.end()) {
                it->second.used = frame_;
                run.kept = &it->second;
                run.count = it->second.count;
                run.objects = static_cast<int>(end - begin);
                begin = end;
                continue;
            }
        }
        const size_t firstVertex = mergedVertices_.size() / kVertexFloats;
        for (size_t i = begin; i < end; ++i) Append(run, runItems_[i], runMeshes_[i]);
        // Unchanged since the frame before: worth keeping (what moves every frame never is).
        if (key) {
            if (std::find(lastSeenMerged_.begin(), lastSeenMerged_.end(), key) != lastSeenMerged_.end()) {
                KeepMerged(key, run, firstVertex, mergedVertices_.size() / kVertexFloats - firstVertex);
                // Drawn from its own buffers from this frame on: the frame's need not carry a
                // second copy of a room's floor to the GPU.
                if (auto it = keptRuns_.find(key); it != keptRuns_.end()) {
                    mergedVertices_.resize(firstVertex * kVertexFloats);
                    mergedIndices_.resize(run.first);
                    run.kept = &it->second;
                    run.count = it->second.count;
                }
            } else {
                seenMerged_.push_back(key);
            }
        }
        begin = end;
    }
    const size_t opaqueRuns = runs_.size();
    for (const RenderList::Item& item : blended) {
        if (item.kind != RenderList::Item::Kind::Mesh || !item.mesh) continue;
        const Mesh* mesh = lod(item);
        start(item, mesh, false, !item.renderer || item.renderer->receiveShadows);
        runs_.back().merged = false;
        runs_.back().first = instances_.size() / kInstanceFloats;
        Append(runs_.back(), item, mesh);
    }
    return opaqueRuns;
}

void GlMeshBatches::Upload() {
    // Fresh storage of just the size needed every time: the driver never waits for an
    // earlier draw, and a small upload never pays for the largest one made before.
    auto upload = [](GLenum target, GLuint buffer, size_t bytes, const void* data) {
        glBindBuffer(target, buffer);
        glBufferData(target, static_cast<GLsizeiptr>(std::max<size_t>(bytes, 16)), bytes ? data : nullptr,
                     GL_STREAM_DRAW);
    };
    upload(GL_ARRAY_BUFFER, instanceVbo_, instances_.size() * sizeof(float), instances_.data());
    glBindVertexArray(mergedVao_);
    upload(GL_ARRAY_BUFFER, mergedVbo_, mergedVertices_.size() * sizeof(float), mergedVertices_.data());
    upload(GL_ELEMENT_ARRAY_BUFFER, mergedEbo_, mergedIndices_.size() * sizeof(uint32_t), mergedIndices_.data());
    glBindVertexArray(0);
    // The frame that carries a room's floor into world space (to keep it, or for the kept
    // shadow) leaves megabytes behind that what moves each frame needs a sliver of.
    auto trim = [](auto& v) {
        if (v.capacity() * sizeof(v[0]) > (size_t{1} << 20) && v.size() < v.capacity() / 4)
            std::remove_reference_t<decltype(v)>(v.begin(), v.end()).swap(v);
    };
    trim(instances_);
    trim(mergedVertices_);
    trim(mergedIndices_);
}

void GlMeshBatches::DrawOpaque(size_t count, const GlShadowMap* shadows) {
    const Material* bound = nullptr;
    bool anyBound = false;
    bool usable = false, boundMerged = false;
    for (size_t i = 0; i < count && i < runs_.size(); ++i) {
        const Run& run = runs_[i];
        if (shadows && run.kept) {
            DrawKeptShadowed(run, *shadows);
            anyBound = false;  // it binds programs of its own
            continue;
        }
        if (!anyBound || run.material != bound || run.merged != boundMerged) {
            usable = programs_.UseMaterial(run.material, false, run.merged);
            bound = run.material;
            boundMerged = run.merged;
            anyBound = true;
        }
        if (usable) Draw(run, false);
    }
}

void GlMeshBatches::DrawKeptShadowed(const Run& run, const GlShadowMap& shadows) {
    KeptRun& kept = *run.kept;
    // A run that takes no shadows reads the map for nothing (its receive flag zeroes the
    // shadow's weight exactly): all of it goes without the lookup.
    shaded_.resize(kept.blocks.size());
    int unshaded = 0;
    for (size_t b = 0; b < kept.blocks.size(); ++b) {
        shaded_[b] = run.receiveShadows && shadows.MayShade(kept.blocks[b].bounds, kept.blocks[b].reach);
        unshaded += !shaded_[b];
    }
    glBindVertexArray(kept.vao);
    for (const uint8_t lookup : {uint8_t{0}, uint8_t{1}}) {
        if (!run.receiveShadows && lookup) break;
        CollectKept(kept, run.receiveShadows ? &shaded_ : nullptr, lookup);
        if (drawCounts_.empty()) continue;
        if (!programs_.UseMaterial(run.material, false, true, lookup != 0)) {
            drawCounts_.clear();
            drawOffsets_.clear();
            continue;
        }
        programs_.SetReceive(run.receiveShadows);
        DrawCollected();
        ++stats_.drawCalls;
    }
    ++stats_.instancedRuns;
    ++stats_.keptRuns;
    stats_.meshInstances += run.objects;
    stats_.unshadowedBlocks += unshaded;
}

void GlMeshBatches::Draw(const Run& run, bool shadowPass) {
    if (run.count == 0) return;
    if (run.merged) {
        // World-space vertices, drawn with the program variant that expects them.
        if (!shadowPass) programs_.SetReceive(run.receiveShadows);
        glBindVertexArray(run.kept ? run.kept->vao : mergedVao_);
        if (run.kept && !shadowPass) {
            CollectKept(*run.kept, nullptr, 0);
            DrawCollected();
        } else {
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(run.kept ? 0 : run.first * sizeof(uint32_t)));
        }
    } else {
        const GlResourceCache::GpuMesh* gpu = cache_.MeshBuffers(run.mesh);
        if (!gpu) return;
        glBindVertexArray(gpu->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        GlVertexLayout::SetInstancePointers(run.first);
        glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(run.count));
    }
    ++stats_.drawCalls;
    if (!shadowPass) {
        ++stats_.instancedRuns;
        if (run.kept) ++stats_.keptRuns;
        stats_.meshInstances += run.objects;
    }
}

}  // namespace engine
