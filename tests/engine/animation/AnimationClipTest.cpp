#include <string>
#include <vector>

#include "core/Json.h"
#include "tests/engine/animation/AnimationFixture.h"

namespace AnimationTests
{
using OrvelEngine::Animations::AnimationCurveBinding;
using OrvelEngine::Animations::KeyCurve;
using System::Reflection::TypeInfo;

class AnimationClipTest : public AnimationFixture
{
};

TEST_F(AnimationClipTest, ReadsFieldsAndBindingsInFileOrder)
{
    WriteAsset("ui/pulse.anim", R"({
      "loop": true, "duration": 1.5, "version": 7,
      "bindings": [
        {"component": "AnimatedImage", "field": "color.a", "propertyType": "float",
         "keyframes": [{"time": 1, "value": 0.5, "curve": "linear"},
                       {"time": 0.25, "value": [1, 2], "curve": "discrete"},
                       {"value": "x", "curve": "Linear"},
                       {"time": 18446744073709551615, "value": null}]},
        {"component": "Text", "field": "text", "propertyType": "string"}
      ]})");
    const stde::shared_ptr<AnimationClip> clip = Resources::Load<AnimationClip>("ui/pulse");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->loop);
    EXPECT_FLOAT_EQ(clip->duration, 1.5f);
    EXPECT_EQ(clip->path, "ui/pulse.anim");
    EXPECT_EQ(clip->GetName(), "ui/pulse");
    ASSERT_EQ(clip->bindings.Count(), 2u);

    const AnimationCurveBinding& first = clip->bindings[0];
    EXPECT_EQ(first.component, "AnimatedImage");
    EXPECT_EQ(first.field, "color.a");
    EXPECT_EQ(first.type, TypeInfo::get<float>());
    ASSERT_EQ(first.keyframes.Count(), 4u);
    // Kept in file order although the times descend; the curve word is matched exactly.
    EXPECT_FLOAT_EQ(first.keyframes[0].time, 1.0f);
    EXPECT_EQ(first.keyframes[0].curve, KeyCurve::Linear);
    EXPECT_DOUBLE_EQ(first.keyframes[0].value.GetDouble(), 0.5);
    EXPECT_FLOAT_EQ(first.keyframes[1].time, 0.25f);
    EXPECT_EQ(first.keyframes[1].curve, KeyCurve::Discrete);
    EXPECT_EQ(JsonToString(first.keyframes[1].value), "[\n  1,\n  2\n]");
    EXPECT_FLOAT_EQ(first.keyframes[2].time, 0.0f);
    EXPECT_EQ(first.keyframes[2].curve, KeyCurve::Other);
    EXPECT_STREQ(first.keyframes[2].value.GetString(), "x");
    EXPECT_FLOAT_EQ(first.keyframes[3].time, 1.8446744e19f);
    EXPECT_EQ(first.keyframes[3].curve, KeyCurve::Other);
    EXPECT_TRUE(first.keyframes[3].value.IsNull());

    const AnimationCurveBinding& second = clip->bindings[1];
    EXPECT_EQ(second.component, "Text");
    EXPECT_EQ(second.type, TypeInfo::get<String>());
    EXPECT_EQ(second.keyframes.Count(), 0u);

    EXPECT_EQ(Resources::Load<AnimationClip>("ui/pulse"), clip);
}

TEST_F(AnimationClipTest, PropertyTypeTextsSelectTheirTypesExactly)
{
    struct Case
    {
        const char* text;
        TypeInfo expected;
    };
    const std::vector<Case> cases = {
        {"string", TypeInfo::get<String>()},
        {"SP<Sprite>", TypeInfo::get<stde::shared_ptr<OrvelEngine::Sprite>>()},
        {"bool", TypeInfo::get<bool>()},
        {"int", TypeInfo::get<int>()},
        {"float", TypeInfo::get<float>()},
        {"Float", TypeInfo::get<float>()},
        {"String", TypeInfo::get<float>()},
        {"Int", TypeInfo::get<float>()},
        {"", TypeInfo::get<float>()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnimationCurveBinding::TypeOfPropertyType(c.text), c.expected) << c.text;
}

TEST_F(AnimationClipTest, MembersOfAnotherKindReadAsAbsent)
{
    struct Case
    {
        const char* file;
        float duration;
        bool loop;
        uint64_t bindings;
    };
    const std::vector<Case> cases = {
        {"{}", 0.0f, false, 0},
        {R"({"duration": 2})", 2.0f, false, 0},
        {R"({"duration": "2", "loop": "yes", "bindings": {"a": 1}})", 0.0f, false, 0},
        {"[1, 2]", 0.0f, false, 0},
    };
    for (const Case& c : cases)
    {
        WriteAsset("odd.anim", c.file);
        const AnimationClip clip("assets/odd.anim");
        EXPECT_FLOAT_EQ(clip.duration, c.duration) << c.file;
        EXPECT_EQ(clip.loop, c.loop) << c.file;
        EXPECT_EQ(clip.bindings.Count(), c.bindings) << c.file;
    }

    WriteAsset("odd.anim", R"({"bindings": [7, {"component": 1, "field": null, "propertyType": true,
        "keyframes": [3, {"time": "1", "curve": 2, "value": 4}]}]})");
    const AnimationClip clip("assets/odd.anim");
    ASSERT_EQ(clip.bindings.Count(), 2u);
    EXPECT_EQ(clip.bindings[0].component, "");
    EXPECT_EQ(clip.bindings[0].keyframes.Count(), 0u);
    const AnimationCurveBinding& binding = clip.bindings[1];
    EXPECT_EQ(binding.component, "");
    EXPECT_EQ(binding.field, "");
    EXPECT_EQ(binding.type, TypeInfo::get<float>());
    ASSERT_EQ(binding.keyframes.Count(), 2u);
    EXPECT_TRUE(binding.keyframes[0].value.IsNull());
    EXPECT_FLOAT_EQ(binding.keyframes[1].time, 0.0f);
    EXPECT_EQ(binding.keyframes[1].curve, KeyCurve::Other);
    EXPECT_EQ(binding.keyframes[1].value.GetInt(), 4);
}

TEST_F(AnimationClipTest, AnUnreadableFileLeavesAnEmptyClip)
{
    const AnimationClip clip("assets/gone/walk.anim");
    EXPECT_EQ(TakeLog(), "ERROR____ : AnimationClip: assets/gone/walk.anim cannot read file\n");
    EXPECT_FALSE(clip.loop);
    EXPECT_FLOAT_EQ(clip.duration, 0.0f);
    EXPECT_EQ(clip.bindings.Count(), 0u);
    EXPECT_EQ(clip.GetName(), "gone/walk");
}

TEST_F(AnimationClipTest, MalformedJsonIsAFailedLoadThatLeavesAnEmptyClip)
{
    WriteAsset("broken.anim", R"({"duration": 1, "loop": true,)");
    const stde::shared_ptr<AnimationClip> clip = Resources::Load<AnimationClip>("broken");
    EXPECT_EQ(TakeLog(), "SYSTEM___ : Loading AnimationClip: assets/broken.anim\n"
                         "ERROR____ : JSON Parsing error in assets/broken.anim at line 1, offset 29: Missing a "
                         "name for object member.\n"
                         "ERROR____ : Failed to load AnimationClip \"assets/broken.anim\": invalid JSON.\n");
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->loop);
    EXPECT_FLOAT_EQ(clip->duration, 0.0f);
    EXPECT_EQ(clip->bindings.Count(), 0u);
}

// Applying one key of a binding of AnimatedProbe's field to a fresh probe.
class KeyApplicationTest : public AnimationFixture
{
protected:
    GameObject* Apply(const std::string& propertyType, const std::string& field, const std::string& value)
    {
        const stde::shared_ptr<AnimationClip> clip =
            Clip("key" + std::to_string(++clips), field, propertyType, "[{\"time\": 0, \"value\": " + value + "}]", 1.0f);
        GameObject* target = Root("target");
        const Animator::Curve curve{clip.get(), &clip->bindings[0], 0};
        curve.Apply(*target);
        return target;
    }

    int clips = 0;
};

TEST_F(KeyApplicationTest, AKeyIsWrittenByItsPropertyTypeAndAValueOfAnotherKindChangesNothing)
{
    struct Case
    {
        const char* propertyType;
        const char* field;
        const char* value;
        float value_;
        int count;
        bool flag;
        const char* text;
    };
    // Unchanged fields read -1, -1, true, "unset".
    const std::vector<Case> cases = {
        {"float", "value", "2", 2.0f, -1, true, "unset"},
        {"float", "value", "2.5", 2.5f, -1, true, "unset"},
        {"Float", "value", "0.75", 0.75f, -1, true, "unset"},
        {"float", "value", "\"2\"", -1.0f, -1, true, "unset"},
        {"float", "value", "null", -1.0f, -1, true, "unset"},
        {"int", "count", "3", -1.0f, 3, true, "unset"},
        {"int", "count", "1.5", -1.0f, -1, true, "unset"},
        {"int", "count", "\"3\"", -1.0f, -1, true, "unset"},
        {"int", "count", "4294967295", -1.0f, -1, true, "unset"},
        {"bool", "flag", "true", -1.0f, -1, true, "unset"},
        {"bool", "flag", "false", -1.0f, -1, false, "unset"},
        {"bool", "flag", "1", -1.0f, -1, false, "unset"},
        {"bool", "flag", "\"true\"", -1.0f, -1, false, "unset"},
        {"string", "text", "\"hi\"", -1.0f, -1, true, "hi"},
        {"string", "text", "5", -1.0f, -1, true, "unset"},
        {"String", "text", "\"hi\"", -1.0f, -1, true, "unset"},
        // The value's type must be the field's: a float never reaches an int field, nor a name none.
        {"float", "count", "3", -1.0f, -1, true, "unset"},
        {"float", "missing", "3", -1.0f, -1, true, "unset"},
    };
    for (const Case& c : cases)
    {
        const AnimatedProbe& probe = Probe(Apply(c.propertyType, c.field, c.value));
        const std::string label = std::string(c.propertyType) + " " + c.field + " " + c.value;
        EXPECT_FLOAT_EQ(probe.value, c.value_) << label;
        EXPECT_EQ(probe.count, c.count) << label;
        EXPECT_EQ(probe.flag, c.flag) << label;
        EXPECT_EQ(probe.text, c.text) << label;
    }
}

TEST_F(KeyApplicationTest, AFieldPathChangesOneChannelOfAColour)
{
    const AnimatedProbe& probe = Probe(Apply("float", "tint.g", "0.25"));
    EXPECT_FLOAT_EQ(probe.tint.r, 1.0f);
    EXPECT_FLOAT_EQ(probe.tint.g, 0.25f);
    EXPECT_FLOAT_EQ(probe.tint.b, 1.0f);
    EXPECT_FLOAT_EQ(probe.tint.a, 1.0f);
}

TEST_F(KeyApplicationTest, ASpriteKeyLoadsByNameAndNullClearsTheSprite)
{
    const stde::shared_ptr<AnimationClip> clip = Clip("sprites", "sprite", "SP<Sprite>",
                                                      R"([{"time": 0, "value": null}, {"time": 1, "value": "ui/none"},
                                                          {"time": 2, "value": 3}])",
                                                      2.0f);
    GameObject* target = Root("target");
    AnimatedProbe& probe = Probe(target);
    const stde::shared_ptr<OrvelEngine::Sprite> preset(new OrvelEngine::Sprite("assets/ui/preset.dds"));
    Animator::Curve curve{clip.get(), &clip->bindings[0], 0};

    probe.sprite = preset;
    curve.Apply(*target);
    EXPECT_EQ(probe.sprite, nullptr);

    probe.sprite = preset;
    curve.key = 2; // a number is no sprite name
    curve.Apply(*target);
    EXPECT_EQ(probe.sprite, preset);

    TakeLog();
    curve.key = 1; // a name that does not load gives an empty pointer
    curve.Apply(*target);
    EXPECT_EQ(probe.sprite, nullptr);
    EXPECT_EQ(TakeLog(), "SYSTEM___ : Loading Sprite: assets/ui/none.dds\n"
                         "ERROR____ : Failed to load Sprite \"assets/ui/none.dds\":  cannot read file.\n");
}

TEST_F(KeyApplicationTest, EveryComponentOfTheBoundClassIsSetAndNoOther)
{
    const stde::shared_ptr<AnimationClip> clip = Clip("both", "value", "float", R"([{"time": 0, "value": 8}])", 1.0f);
    GameObject* target = Root("target");
    AnimatedProbe* second = target->AddComponent<AnimatedProbe>();
    OtherProbe* other = target->AddComponent<OtherProbe>();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(other, nullptr);
    const Animator::Curve curve{clip.get(), &clip->bindings[0], 0};
    curve.Apply(*target);
    EXPECT_FLOAT_EQ(Probe(target).value, 8.0f);
    EXPECT_FLOAT_EQ(second->value, 8.0f);
    EXPECT_FLOAT_EQ(other->value, -1.0f);
}
} // namespace AnimationTests
