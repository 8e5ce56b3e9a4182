/*
 * Pins what the reflection registry reports for the core classes and the key enumeration, and how
 * the JSON serializer reads and prints objects through it. The first tests look types up by name
 * and compare their properties or enumerators with written-out tables. The later ones parse small
 * documents, pass them to Serializer::FromJson and inspect the resulting fields. A component
 * defined here counts its enable and disable hooks, which shows whether loading a field runs them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Color.h"
#include "core/Json.h"
#include "core/KeyCode.h"
#include "core/ObjectPool.h"
#include "core/Serializer.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/EngineConfig.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace CoreReflectionTests
{
using OrvelEngine::Behavior;
using OrvelEngine::Camera;
using OrvelEngine::EngineConfig;
using OrvelEngine::GameObject;
using OrvelEngine::KeyCode;
using OrvelEngine::Transform;
using OrvelEngine::Vector2;
using System::Reflection::GetTypeName;

// A behaviour that counts its enable and disable hooks.
class Hooks : public Behavior
{
public:
    explicit Hooks(GameObject* owner) : Behavior(owner) {}
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    // Returns an empty pointer, as no test here clones the owner of this component.
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject&) override { return {}; }

    int enables = 0;
    int disables = 0;
};

// "name: type" of every property of the registered class, in the registry's order.
std::vector<String> Properties(const char* className)
{
    // An unknown name gives an invalid type with no properties, so the result is an empty list,
    // just as for a registered class without properties. Callers have to check validity
    // themselves.
    std::vector<String> result;
    for (const rttr::property& property : rttr::type::get_by_name(className).get_properties())
        result.push_back(String(property.get_name().to_string()) + ": " + GetTypeName(property.get_type()));
    return result;
}

TEST(CoreReflection, RegistersTheCoreClassesWithTheirPropertiesInOrder)
{
    struct Case
    {
        const char* name;
        std::vector<String> properties;
    };
    // The order within each row counts, since the vectors are compared element by element. Camera
    // lists isEnabled first: the property it shares with Behavior comes before its own
    // orthographicSize.
    const Case cases[] = {
        {"Behavior", {"isEnabled: bool"}},
        {"Component", {}},
        {"Transform", {"localPosition: Vector2", "localRotation: float", "localScale: Vector2"}},
        {"Camera", {"isEnabled: bool", "orthographicSize: float"}},
        {"Vector2", {"x: float", "y: float"}},
        {"Vector2Int", {"x: int", "y: int"}},
        {"EngineConfig",
         {"showConsole: bool", "gravity: Vector2", "initialScene: String", "inGameName: String",
          "resourcesFolder: String", "randomSeed: int", "extrusionRate: float", "windowWidth: int",
          "windowHeight: int", "fullscreen: bool", "showCursor: bool", "maximumAllowedTimestep: float",
          "fixedTimestep: float", "smoothDeltaSMA: int", "profilerSMA: int", "editorMode: bool",
          "runInBackground: bool"}},
        {"Color", {"r: float", "g: float", "b: float", "a: float"}},
        {"Sprite", {}},
    };
    for (const Case& c : cases)
    {
        // Needed before the comparison: Component and Sprite expect an empty list, which a class
        // missing from the registry would produce as well.
        ASSERT_TRUE(rttr::type::get_by_name(c.name).is_valid()) << c.name;
        EXPECT_EQ(Properties(c.name), c.properties) << c.name;
    }

    EXPECT_EQ(GetTypeName(rttr::type::get<EngineConfig>()), "EngineConfig");
    EXPECT_TRUE(rttr::type::get<EngineConfig>().get_base_classes().empty());
    EXPECT_TRUE(rttr::type::get<OrvelEngine::Color>().is_derived_from<System::Object>());
}

TEST(CoreReflection, RegistersEveryKeyCodeByItsNameWithItsPositionAsValue)
{
    // The index of a name is its expected numeric value, so inserting or moving an entry shifts
    // the value expected of all that follow. For example, F1 stands at index 80, which puts F4 at
    // 83, the number checked after the loop.
    const char* names[] = {
        "MouseLeft", "MouseRight", "MouseMiddle", "Back", "Tab", "Return", "LeftShift", "RightShift",
        "LeftControl", "RightControl", "LeftAlternate", "RightAlternate", "PrintScreen", "ScrollLock", "Pause",
        "CapsLock", "Escape", "Space", "PageUp", "PageDown", "End", "Home", "Left", "Up", "Right", "Down",
        "Insert", "Delete", "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
        "V", "W", "X", "Y", "Z", "NumPad0", "NumPad1", "NumPad2", "NumPad3", "NumPad4", "NumPad5", "NumPad6",
        "NumPad7", "NumPad8", "NumPad9", "NumPadMultiply", "NumPadPlus", "NumPadMinus", "NumPadPeriod",
        "NumPadDivide", "NumLock", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
        "SemiColon", "Slash", "BackQuote", "LeftBracket", "BackSlash", "RightBracket", "Quote", "Equal", "Minus",
        "Period", "Comma"};
    static_assert(sizeof(names) / sizeof(names[0]) == 103, "103 key codes");

    const rttr::enumeration keys = rttr::type::get_by_name("KeyCode").get_enumeration();
    ASSERT_TRUE(keys.is_valid());
    EXPECT_EQ(keys.get_type(), rttr::type::get<KeyCode>());
    // Stops the test on a different count, because the loop below indexes the table by position
    // and would run past its end if the registry held more names.
    ASSERT_EQ(keys.get_names().size(), 103u);
    std::size_t position = 0;
    for (const rttr::string_view& name : keys.get_names())
    {
        EXPECT_EQ(name, names[position]);
        // Looks the value up by the table's name rather than the registry's, so the name-to-value
        // direction is tested on its own as well as the listing order.
        EXPECT_EQ(static_cast<int>(keys.name_to_value(names[position]).get_value<KeyCode>()), int(position))
            << names[position];
        ++position;
    }
    EXPECT_EQ(keys.value_to_name(KeyCode(83)), "F4");
    EXPECT_EQ(keys.name_to_value("F4").get_value<KeyCode>(), KeyCode::F4);
    // Lookup is case-sensitive: the registered name is "SemiColon", and a near miss gives an
    // invalid result instead of some default key.
    EXPECT_FALSE(keys.name_to_value("Semicolon").is_valid());
}

TEST(CoreReflection, AnEmptyConfigurationLeavesTheInitialValues)
{
    EngineConfig config;
    const rapidjson::Document json = JsonParse("{}");
    Serializer::FromJson(config, json);
    // With no key present nothing is assigned, so the dump shows the values the constructor left.
    // It also fixes the output format: keys in registration order, two spaces per level, a nested
    // object for the vector, and floats written as 0.0 where integers are written as 0.
    EXPECT_EQ(JsonToString(Serializer::ToJson(config)),
              "{\n"
              "  \"showConsole\": false,\n"
              "  \"gravity\": {\n"
              "    \"x\": 0.0,\n"
              "    \"y\": 0.0\n"
              "  },\n"
              "  \"initialScene\": \"\",\n"
              "  \"inGameName\": \"\",\n"
              "  \"resourcesFolder\": \"\",\n"
              "  \"randomSeed\": 0,\n"
              "  \"extrusionRate\": 0.0,\n"
              "  \"windowWidth\": 0,\n"
              "  \"windowHeight\": 0,\n"
              "  \"fullscreen\": false,\n"
              "  \"showCursor\": false,\n"
              "  \"maximumAllowedTimestep\": 0.0,\n"
              "  \"fixedTimestep\": 0.0,\n"
              "  \"smoothDeltaSMA\": 0,\n"
              "  \"profilerSMA\": 0,\n"
              "  \"editorMode\": false,\n"
              "  \"runInBackground\": false\n"
              "}");
}

TEST(CoreReflection, ReadsConfigurationKeysByTheSerializerRules)
{
    EngineConfig config;
    // Each key exercises one rule: a partial nested object, a fraction for an int, a number for a
    // bool, a string for an int, a name in the wrong case, a plain string, a plain float and an
    // unknown name.
    const rapidjson::Document json = JsonParse("{\"gravity\": {\"y\": -9.8}, \"windowWidth\": 1280.7, \"fullscreen\": 1,"
                                               " \"randomSeed\": \"5\", \"WindowHeight\": 720, \"inGameName\": \"Kelvorn\","
                                               " \"fixedTimestep\": 0.02, \"noSuchKey\": true}");
    Serializer::FromJson(config, json);
    // Only y was given, so x keeps its earlier value; a nested object is merged into the field,
    // not replaced as a whole.
    EXPECT_EQ(config.gravity.x, 0.0f);
    EXPECT_EQ(config.gravity.y, -9.8f);
    // The fraction is cut off, not rounded: 1280.7 becomes 1280, where rounding would give 1281.
    EXPECT_EQ(config.windowWidth, 1280);
    EXPECT_TRUE(config.fullscreen);
    // The string "5" is not converted to a number; the field keeps its initial 0.
    EXPECT_EQ(config.randomSeed, 0);
    // The document spells the key "WindowHeight", and names match by case, so 720 is ignored like
    // any unknown key.
    EXPECT_EQ(config.windowHeight, 0);
    EXPECT_EQ(config.inGameName, "Kelvorn");
    EXPECT_EQ(config.fixedTimestep, 0.02f);
}

TEST(CoreReflection, ComponentFieldsAreReadThroughTheComponentsOwnRules)
{
    stde::shared_ptr<GameObject> owner(new GameObject("G", true));
    Transform* transform = owner->AddTransform();
    // Cleared first, so that finding it set afterwards proves the load itself marked the transform
    // as changed.
    transform->dirty = false;
    const rapidjson::Document fields = JsonParse(
        "{\"localPosition\": {\"x\": 1, \"y\": 2}, \"localRotation\": 90, \"localScale\": {\"x\": 2, \"y\": 2}}");
    // Passed as the base type, so the serializer has to find the Transform properties from the
    // object's runtime type.
    Serializer::FromJson(*static_cast<OrvelEngine::Component*>(transform), fields);
    EXPECT_TRUE(transform->dirty);
    EXPECT_EQ(transform->localPositionValue.x, 1.0f);
    EXPECT_EQ(transform->localPositionValue.y, 2.0f);
    EXPECT_EQ(transform->localRotationValue, 90.0f);
    EXPECT_EQ(transform->localScaleValue.x, 2.0f);

    Camera* camera = owner->AddComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    // The loaded number is limited as it is stored: 0.5 is raised to 1, and 2000000 below is
    // lowered to 1000000. Writing the field directly would keep both numbers as given.
    Serializer::FromJson(*camera, JsonParse("{\"orthographicSize\": 0.5}"));
    EXPECT_EQ(camera->orthographicSizeValue, 1.0f);
    Serializer::FromJson(*camera, JsonParse("{\"orthographicSize\": 2000000}"));
    EXPECT_EQ(camera->orthographicSizeValue, 1000000.0f);

    Hooks* hooks = owner->AddComponent<Hooks>();
    ASSERT_NE(hooks, nullptr);
    // The isEnabled property belongs to Behavior, so it is reached here through a derived class
    // that the table above does not list.
    Serializer::FromJson(*static_cast<OrvelEngine::Component*>(hooks), JsonParse("{\"isEnabled\": false}"));
    EXPECT_FALSE(hooks->enabled);
    // The flag has changed while both counters are still zero, so neither adding the component nor
    // loading the flag called a hook.
    EXPECT_EQ(hooks->disables, 0);
    EXPECT_EQ(hooks->enables, 0);
}
} // namespace CoreReflectionTests

OBJECT_POOL(CoreReflectionTests::Hooks, 4);
