/*
 * Feeds JSON templates to the engine as in-memory resources and checks the object trees built from
 * them. Parsing rejects bad structure, unknown component types and unknown fields, with an error
 * that names the file and JSON path. Instantiate then creates the objects, fills registered fields
 * before Awake and reports values of the wrong kind, leaving those fields at their defaults.
 * Parsed templates are cached apart from the resource text, so the fixture clears both around each
 * test, and the reload test clears the cache after replacing the text.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

using namespace engine;

namespace {
struct Spinner : Component {
    float speed = 0;
    Vector3 axis{0, 1, 0};
    std::string label;
    std::vector<int> steps;
    // Not registered below, so a template cannot set it; only Awake can.
    bool awokeWithFields = false;
    // The default speed is 0, so a nonzero value here proves that the template's fields were
    // written before Awake ran.
    void Awake() override { awokeWithFields = speed != 0; }
};
// The strings are the JSON keys a template may use; a key that is neither registered nor built in
// is rejected when the template is parsed.
ENGINE_REGISTER(Spinner) {
    r.Field("speed", &Spinner::speed);
    r.Field("axis", &Spinner::axis);
    r.Field("label", &Spinner::label);
    r.Field("steps", &Spinner::steps);
}

// A component with a field called "type", as an image's fill type is.
struct Badge : Component {
    // The default shows whether a "type" key was taken as the component's kind (the field stays
    // "plain") or as this field.
    std::string type = "plain";
    int size = 0;
};
ENGINE_REGISTER(Badge) {
    r.Field("type", &Badge::type);
    r.Field("size", &Badge::size);
}

struct TemplateTest : ::testing::Test {
    Engine engine;
    // Both stores are reached through static calls and outlive the fixture's engine, so entries
    // left by another test would otherwise still be there.
    void SetUp() override {
        Template::ClearCache();
        Resources::Get().ClearMemory();
    }
    void TearDown() override {
        Resources::Get().ClearMemory();
        Template::ClearCache();
    }
    // Adding a path a second time replaces its text, which the reload test relies on.
    void Add(const std::string& path, const std::string& json) {
        Resources::Get().AddMemory(path, Resources::Kind::Template, json);
    }
};
}  // namespace

TEST_F(TemplateTest, BuildsTreeWithFieldsBeforeAwakeAndNamesTheCopy) {
    Add("Prefab/Test/Gem", R"({"name": "Gem", "tag": "Item", "layer": 3,
        "components": [{"type": "Spinner", "speed": 90, "axis": [0, 0, 1], "label": "rune", "steps": [1, 2]}]})");
    // The second child takes its tag, layer and components from the Gem template, while the name
    // given here replaces "Gem".
    Add("Prefab/Test/Chest", R"({"name": "Chest", "transform": {"position": [1, 2, 3], "scale": [2, 2, 2]},
        "children": [{"name": "Lid", "active": false, "transform": {"position": [0, 1, 0]}},
                     {"template": "Prefab/Test/Gem", "name": "Inside"}]})");
    GameObject* chest = Instantiate("Prefab/Test/Chest", Vector3{10, 0, 0}, math::Identity());
    ASSERT_NE(chest, nullptr);
    // Only the root gets the suffix; the children are found below under their plain names.
    EXPECT_EQ(chest->name(), "Chest(Clone)");
    // The position passed to Instantiate replaces the template's [1, 2, 3], while the template's
    // scale is kept.
    EXPECT_EQ(chest->transform()->Position(), (Vector3{10, 0, 0}));
    EXPECT_EQ(chest->transform()->LocalScale(), (Vector3{2, 2, 2}));
    Transform* lid = chest->transform()->Find("Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_FALSE(lid->gameObject()->activeSelf());
    Transform* inside = chest->transform()->Find("Inside");
    ASSERT_NE(inside, nullptr);
    auto* s = inside->gameObject()->GetComponent<Spinner>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->awokeWithFields);
    EXPECT_EQ(s->axis, (Vector3{0, 0, 1}));
    EXPECT_EQ(s->label, "rune");
    EXPECT_EQ(s->steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(inside->gameObject()->tag(), "Item");
    EXPECT_EQ(inside->gameObject()->layer(), 3);
    // Parented copies keep the template's local pose.
    GameObject* gem = Instantiate("Prefab/Test/Gem", chest->transform());
    EXPECT_EQ(gem->transform()->Parent(), chest->transform());
}

TEST_F(TemplateTest, ErrorsNameTheFileAndJsonPath) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"components": [{"type": "Nope"}]})", "Prefab/Bad: /components/0/type: unknown component type 'Nope'"},
        {R"({"components": [{"type": "Spinner", "sped": 1}]})",
         "Prefab/Bad: /components/0/sped: unknown field of Spinner"},
        {R"({"children": [{"name": "x", "colour": 1}]})", "Prefab/Bad: /children/0/colour: unknown key"},
        {R"({"children": [{"template": "Prefab/Missing"}]})", "Prefab/Bad: /children/0/template: cannot load template"},
        {R"({"name": )", "Prefab/Bad: not valid JSON"},
        {R"({"components": [{"component": "Nope", "type": "gold"}]})",
         "Prefab/Bad: /components/0/component: unknown component type 'Nope'"},
        {R"({"components": [{"component": 3}]})", "Prefab/Bad: /components/0: a component needs"},
        {R"({"components": [{"component": "Badge", "colour": 1}]})",
         "Prefab/Bad: /components/0/colour: unknown field of Badge"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Takes the text directly, so "Prefab/Bad" needs no resource behind it; the path serves to
        // begin the error message.
        EXPECT_EQ(Template::Parse("Prefab/Bad", c.json, error), nullptr) << c.json;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the rest of the message may vary.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

// "component" names the kind when a component's own field is called "type".
TEST_F(TemplateTest, AComponentKeyLeavesTypeToTheComponentsField) {
    // The first entry has no "component" key, so "type" names its kind. In the second, "component"
    // does that and "gold" goes to the field.
    Add("Prefab/Test/Badges", R"({"components": [{"type": "Badge", "size": 2},
        {"component": "Badge", "type": "gold", "size": 3}]})");
    std::vector<std::string> errors;
    GameObject* o = Template::Load("Prefab/Test/Badges")->Instantiate(engine.world(), nullptr, &errors);
    EXPECT_TRUE(errors.empty());
    const auto badges = o->GetComponents<Badge>();
    ASSERT_EQ(badges.size(), 2u);
    EXPECT_EQ(badges[0]->type, "plain");
    EXPECT_EQ(badges[0]->size, 2);
    EXPECT_EQ(badges[1]->type, "gold");
    EXPECT_EQ(badges[1]->size, 3);
}

TEST_F(TemplateTest, BadValueKeepsDefaultAndReportsPath) {
    // The key is known, so loading succeeds; the wrong kind of value is noticed only when a copy
    // is made. The label comes after it, to show that one bad value does not stop the later
    // fields.
    Add("Prefab/Test/Odd", R"({"components": [{"type": "Spinner", "speed": "fast", "label": "ok"}]})");
    auto t = Template::Load("Prefab/Test/Odd");
    ASSERT_NE(t, nullptr);
    std::vector<std::string> errors;
    GameObject* o = t->Instantiate(engine.world(), nullptr, &errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Prefab/Test/Odd: /components/0/speed: expected a number");
    EXPECT_EQ(o->GetComponent<Spinner>()->speed, 0);
    EXPECT_EQ(o->GetComponent<Spinner>()->label, "ok");
}

// Every copy gets every field and every complaint, however many were made before.
TEST_F(TemplateTest, LaterCopiesApplyTheSameFieldsAndReportTheSameErrors) {
    // "enabled" is not among Badge's registered fields; it is accepted as the component's own
    // enabled state.
    Add("Prefab/Test/Pair", R"({"components": [{"type": "Spinner", "label": "a", "speed": "fast", "axis": [1, 0, 0]},
        {"type": "Badge", "size": 4, "enabled": false}]})");
    auto t = Template::Load("Prefab/Test/Pair");
    ASSERT_NE(t, nullptr);
    for (int copy = 0; copy < 3; ++copy) {
        // Fresh for each copy, so a size of 1 means this copy reported the error itself, neither
        // skipping it nor repeating it.
        std::vector<std::string> errors;
        GameObject* o = t->Instantiate(engine.world(), nullptr, &errors);
        ASSERT_EQ(errors.size(), 1u) << copy;
        EXPECT_EQ(errors[0], "Prefab/Test/Pair: /components/0/speed: expected a number");
        auto* s = o->GetComponent<Spinner>();
        EXPECT_EQ(s->label, "a");
        EXPECT_EQ(s->axis, (Vector3{1, 0, 0}));
        auto* b = o->GetComponent<Badge>();
        EXPECT_EQ(b->size, 4);
        EXPECT_FALSE(b->IsEnabled());
    }
}

// A template read again after its resource changed builds from the new text,
// even when the same entry now lists its fields in another order.
TEST_F(TemplateTest, ReloadedTemplateUsesItsNewFields) {
    Add("Prefab/Test/Swap", R"({"components": [{"type": "Spinner", "label": "old", "speed": 1}]})");
    GameObject* before = Instantiate("Prefab/Test/Swap");
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->GetComponent<Spinner>()->label, "old");
    // Badge now takes the first place, and Spinner lists other fields in another order. Anything
    // remembered by position from the old text would land in the wrong component or field.
    Add("Prefab/Test/Swap", R"({"components": [{"type": "Badge", "size": 7},
        {"type": "Spinner", "axis": [0, 0, 1], "speed": 5}]})");
    // Drops the template parsed from the old text, so the next Instantiate has to read the
    // resource again.
    Template::ClearCache();
    GameObject* after = Instantiate("Prefab/Test/Swap");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetComponent<Badge>()->size, 7);
    auto* s = after->GetComponent<Spinner>();
    // The new text gives no label, so anything but the default would be left over from the old
    // template.
    EXPECT_EQ(s->label, "");
    EXPECT_EQ(s->speed, 5);
    EXPECT_EQ(s->axis, (Vector3{0, 0, 1}));
}

TEST_F(TemplateTest, SelfReferenceFailsInsteadOfRecursing) {
    // Expanding this child would need the same template again without end. The loop is caught
    // while loading, before any object is made, and Load answers null.
    Add("Prefab/Loop", R"({"children": [{"template": "Prefab/Loop"}]})");
    EXPECT_EQ(Template::Load("Prefab/Loop"), nullptr);
}
