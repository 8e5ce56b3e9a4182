/*
 * Checks how a rect transform stores its size and passes a change on. Setting width or height
 * marks the graphic on the same object dirty, so that it rebuilds its mesh; without a graphic the
 * value is simply kept. Serialising and cloning carry the size along with the local position,
 * rotation and scale.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

namespace UiTests
{
using OrvelEngine::UI::Image;
using OrvelEngine::UI::RectTransform;

class RectTransformTest : public UiFixture
{
};

// Adding the image is enough to give the object a rect transform, which starts at 100 by 100.
TEST_F(RectTransformTest, ANewSizeMarksTheGraphicDirty)
{
    GameObject* g = Root("G");
    Image* image = g->AddComponent<Image>();
    auto* rect = dynamic_cast<RectTransform*>(g->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_FLOAT_EQ(rect->width, 100.0f);
    EXPECT_FLOAT_EQ(rect->height, 100.0f);

    // One field per read, with the flag lowered in between, so width and height each prove that
    // they raise it.
    for (const char* field : {R"({"width": 40})", R"({"height": 30})"})
    {
        image->dirty = false;
        ReadFields(*rect, field);
        EXPECT_TRUE(image->dirty) << field;
    }
    EXPECT_FLOAT_EQ(rect->width, 40.0f);
    EXPECT_FLOAT_EQ(rect->height, 30.0f);
}

TEST_F(RectTransformTest, WithoutAGraphicANewSizeIsOnlyStored)
{
    GameObject* g = Root("G");
    RectTransform* rect = g->AddComponent<RectTransform>();
    rect->SetWidth(12.0f);
    rect->SetHeight(7.0f);
    EXPECT_FLOAT_EQ(rect->width, 12.0f);
    EXPECT_FLOAT_EQ(rect->height, 7.0f);
    EXPECT_EQ(g->graphic, nullptr);
    // The inherited local values come first and the size after them; the comparison is on the
    // exact text, so order and number format count.
    EXPECT_EQ(JsonToString(Serializer::ToJson(*rect)),
              "{\n  \"localPosition\": {\n    \"x\": 0.0,\n    \"y\": 0.0\n  },\n  \"localRotation\": 0.0,\n"
              "  \"localScale\": {\n    \"x\": 1.0,\n    \"y\": 1.0\n  },\n  \"width\": 12.0,\n  \"height\": 7.0\n}");
}

TEST_F(RectTransformTest, ACloneCopiesTheLocalValuesAndTheSize)
{
    GameObject* g = Root("G");
    RectTransform* rect = g->AddComponent<RectTransform>();
    rect->SetLocalPosition(Vector2(3.0f, -4.0f));
    rect->SetLocalRotation(30.0f);
    rect->SetLocalScale(Vector2(2.0f, 0.5f));
    rect->SetWidth(64.0f);
    rect->SetHeight(32.0f);
    GameObject* other = Root("Other");
    const stde::shared_ptr<Component> copy = rect->Clone(*other);
    auto* cloned = dynamic_cast<RectTransform*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->gameObject, other);
    EXPECT_TRUE(Near(cloned->localPosition(), Vector2(3.0f, -4.0f)));
    EXPECT_FLOAT_EQ(cloned->localRotation(), 30.0f);
    EXPECT_TRUE(Near(cloned->localScale(), Vector2(2.0f, 0.5f)));
    EXPECT_FLOAT_EQ(cloned->width, 64.0f);
    EXPECT_FLOAT_EQ(cloned->height, 32.0f);
    // A rect transform reports the same unique type name as a plain transform.
    EXPECT_STREQ(cloned->GetUniqueTypeName(), "Transform");
}
} // namespace UiTests
