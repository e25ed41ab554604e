/*
 * Checks when renderers share a material and when one gets its own. Calling material() on a
 * renderer gives it a private instance, while sharedMaterial() returns whatever it uses at the
 * moment, so edits made through the first must not reach other renderers. The same must hold for
 * renderers made from one template, which start out with a common material.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Template.h"

namespace engine {
namespace {

TEST(MaterialTest, InstancingLeavesTheSharedMaterialUntouched) {
    Engine engine;
    auto shared = std::make_shared<Material>(ShaderKind::Unlit, Color::Red());
    shared->name = "Enemy";
    shared->SetFloat("_Glow", 2);
    auto* a = engine.world().CreateGameObject("A")->AddComponent<MeshRenderer>();
    auto* b = engine.world().CreateGameObject("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // The instance made here lasts until SetSharedMaterial replaces it further down, so the
    // reference is used only before that call.
    Material& own = a->material();
    EXPECT_TRUE(a->HasInstancedMaterial());
    EXPECT_EQ(&own, &a->material()) << "one instance, made on first access";
    EXPECT_EQ(own.name, "Enemy (Instance)");
    // The instance starts with the shared material's named values as well as its colour and name.
    EXPECT_EQ(own.GetFloat("_Glow"), 2);
    own.color = Color::Blue();
    own.SetColor("_EmissionColor", Color::Green());
    own.mainTextureOffset = {0.5f, 0};

    EXPECT_EQ(shared->color, Color::Red());
    EXPECT_FALSE(shared->HasProperty("_EmissionColor"));
    EXPECT_EQ(shared->mainTextureOffset, Vector2(0, 0));
    EXPECT_EQ(b->sharedMaterial(), shared);
    // Once instanced, sharedMaterial() returns the instance, so it no longer equals the material
    // that was assigned.
    EXPECT_NE(a->sharedMaterial(), shared);
    EXPECT_EQ(a->material().name, "Enemy (Instance)") << "no second suffix";

    a->SetSharedMaterial(shared);
    EXPECT_FALSE(a->HasInstancedMaterial());
    EXPECT_EQ(a->sharedMaterial()->color, Color::Red());
}

TEST(MaterialTest, NamedProperties) {
    Material m;
    EXPECT_EQ(m.GetColor("_Color"), Color::White());
    m.SetColor("_Color", Color::Green());
    // The name _Color reaches the color field itself, as _MainTex reaches the main texture's
    // offset and scale below. Unknown names read as white or 0 instead of failing.
    EXPECT_EQ(m.color, Color::Green());
    EXPECT_EQ(m.GetColor("_Missing"), Color::White());
    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);
    m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    m.SetTextureScale("_MainTex", {2, 2});
    EXPECT_EQ(m.mainTextureOffset, Vector2(0.25f, 0.5f));
    EXPECT_EQ(m.mainTextureScale, Vector2(2, 2));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
}

TEST(MaterialTest, TemplateLooksShareOneMaterial) {
    Engine engine;
    std::string err;
    auto t = Template::Parse("Test/Stand",
                             R"({"name": "Stand", "components": [
                                 {"type": "MeshRenderer", "mesh": "capsule", "color": [1, 0, 0, 1], "shader": "unlit"}]})",
                             err);
    ASSERT_TRUE(t) << err;
    auto* a = t->Instantiate(engine.world())->GetComponent<MeshRenderer>();
    auto* b = t->Instantiate(engine.world())->GetComponent<MeshRenderer>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->mesh, Mesh::Primitive(PrimitiveType::Capsule));
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_EQ(a->sharedMaterial()->color, Color::Red());
    EXPECT_EQ(a->sharedMaterial()->shader, ShaderKind::Unlit);
    a->material().color = Color::Blue();
    EXPECT_EQ(b->sharedMaterial()->color, Color::Red());
    // Looking the material up by shader and colour must still give red, which it would not if the
    // edit through a had landed in the shared one.
    EXPECT_EQ(Material::Shared(ShaderKind::Unlit, Color::Red())->color, Color::Red());
}

}  // namespace
}  // namespace engine
