/*
 * Checks that a sprite loaded by name has a texture of its own, bears a name that finds it again,
 * and gives the texture up when the cache drops it. The same cached sprite is reached by the typed
 * load, by type name and through the serializer's access functions. Textures are told apart by
 * their GL names as well as by pointer. The last two tests need no GL context: one looks at
 * reflection, the other at the arithmetic of grid cells.
 */
#include "engine/runtime/Sprite.h"

#include <gtest/gtest.h>
#include <rttr/type>

#include "core/Serializer.h"
#include "tests/engine/runtime/AssetFixture.h"

namespace AssetTests
{
using OrvelEngine::Resources;
using OrvelEngine::Sprite;
using OrvelEngine::Texture2D;

class SpriteTest : public GlAssetFixture
{
};

TEST_F(SpriteTest, ASpriteIsNamedAsFilesStoreItAndOwnsATextureOfItsOwn)
{
    WriteDds("assets/ui/hero.dds", Solid(4, 4, 9, 8, 7));
    const stde::shared_ptr<Sprite> sprite = Resources::Load<Sprite>("ui/hero");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(TakeLog(), "SYSTEM___ : Loading Sprite: assets/ui/hero.dds\n");
    // The stored name leaves out the assets folder but keeps the extension. GetName cuts the
    // extension too, which leaves just what Load accepts.
    EXPECT_EQ(sprite->name, "ui/hero.dds");
    EXPECT_EQ(sprite->GetName(), "ui/hero");
    ASSERT_NE(sprite->texture, nullptr);
    // GL never gives out 0 as the name of a texture, so 0 would mean none was made.
    EXPECT_NE(sprite->texture->texture, 0u);
    EXPECT_EQ(sprite->texture->path, "assets/ui/hero.dds");

    // The name a file stores finds the cached sprite again.
    EXPECT_EQ(Resources::Load<Sprite>(sprite->GetName()), sprite);
    EXPECT_EQ(Resources::LoadSprite("ui/hero"), sprite);
    EXPECT_EQ(Resources::LoadByTypeName("Sprite", "ui/hero").get(), static_cast<OrvelEngine::IResource*>(sprite.get()));
    // The field reader and writer reach the same object by the same name.
    const Serializer::ResourceAccess access = Serializer::GetResourceAccess("Sprite");
    ASSERT_TRUE(access.load);
    const Serializer::Variant loaded = access.load("ui/hero");
    // The variant must hold this exact pointer type, since get_value below reads it as that
    // without converting.
    ASSERT_TRUE(loaded.is_type<stde::shared_ptr<Sprite>>());
    EXPECT_EQ(loaded.get_value<stde::shared_ptr<Sprite>>(), sprite);
    String written;
    ASSERT_TRUE(access.name(loaded, written));
    EXPECT_EQ(written, "ui/hero");

    // A texture of the same name is another entry, and neither is the sprite's own texture.
    const stde::shared_ptr<Texture2D> texture = Resources::Load<Texture2D>("ui/hero");
    ASSERT_NE(texture, nullptr);
    // The keys are "t2ui/hero" and "spui/hero", and the sprite's own texture is outside the
    // texture cache, so one image is uploaded twice.
    EXPECT_NE(texture, sprite->texture);
    EXPECT_NE(texture->texture, sprite->texture->texture);
    TakeLog();

    // A texture keeps its folder in its name, so loading that name again looks in the folder twice.
    EXPECT_EQ(Resources::Load<Texture2D>(texture->GetName()), nullptr);
    EXPECT_EQ(TakeLog(), "SYSTEM___ : Loading Texture2D: assets/assets/ui/hero.dds\n"
                         "ERROR____ : Failed to load Texture2D \"assets/assets/ui/hero.dds\":  cannot read file.\n");
}

TEST_F(SpriteTest, TwoNamesOfOneFileAreTwoSpritesWithTwoTextures)
{
    WriteDds("assets/a/one.dds", Solid(4, 4, 1, 1, 1));
    // A relative target is resolved from the link's own folder, so "assets/b" leads to "assets/a".
    std::filesystem::create_directory_symlink("a", "assets/b");
    const stde::shared_ptr<Sprite> first = Resources::Load<Sprite>("a/one");
    const stde::shared_ptr<Sprite> second = Resources::Load<Sprite>("b/one");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Keys come from the names, "spa/one" and "spb/one", and the link is not followed to see that
    // the file is the same.
    EXPECT_NE(first, second);
    EXPECT_NE(first->texture->texture, second->texture->texture);
}

// The sprite is still made; only its texture is missing, so it draws untextured.
TEST_F(SpriteTest, ASpriteOfAnUnreadableImageHasNoTexture)
{
    // The first four bytes are right but the file ends long before a full header. It can be read
    // and is then rejected, hence "unexpected" in the log.
    WriteFile("assets/bad.dds", Bytes{'D', 'D', 'S', ' ', 1, 2, 3});
    const stde::shared_ptr<Sprite> sprite = Resources::Load<Sprite>("bad");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture, nullptr);
    EXPECT_EQ(TakeLog(), "SYSTEM___ : Loading Sprite: assets/bad.dds\n"
                         "ERROR____ : Failed to load Texture2D \"assets/bad.dds\": unexpected.\n");
}

TEST_F(SpriteTest, UnloadUnusedDestroysAnUnheldSpriteAndItsTexture)
{
    WriteDds("assets/s.dds", Solid(4, 4, 1, 1, 1));
    stde::observer_ptr<Texture2D> texture;
    {
        // The only owner outside the cache, gone at the end of this block. The observer taken from
        // it does not keep the texture alive.
        const stde::shared_ptr<Sprite> sprite = Resources::Load<Sprite>("s");
        texture = stde::observer_ptr<Texture2D>(sprite->texture);
    }
    // Copied out while the texture exists, as there is no object left to ask after the unload. The
    // pointer from lock() is released at the end of the line.
    const GLuint name = texture.lock()->texture;
    Resources::UnloadUnused();
    EXPECT_TRUE(texture.expired());
    // Shows that the GL texture itself was deleted, not just the object that wrapped it.
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
}

TEST(Sprite, IsReflectedAsSpriteWithoutProperties)
{
    const rttr::type type = rttr::type::get_by_name("Sprite");
    // Looking up an unknown name gives an invalid type and no error, so this has to be checked
    // first.
    ASSERT_TRUE(type.is_valid());
    EXPECT_EQ(type, rttr::type::get<Sprite>());
    EXPECT_EQ(type.get_properties().size(), 0u);
}

// With 2 rows and 4 columns, cell 5 is in row 5 / 4 = 1 and column 5 % 4 = 1. Rows are 1/2 high
// and columns 1/4 wide, so it spans 0.5 to 1 downwards and 0.25 to 0.5 across.
TEST(Sprite, GridCellUVCountsCellsRowByRowFromTheTopLeft)
{
    struct Case
    {
        int32_t index, rows, columns;
        float top, bottom, left, right;
    };
    const Case cases[] = {
        {0, 1, 1, 0.0f, 1.0f, 0.0f, 1.0f},
        {5, 2, 4, 0.5f, 1.0f, 0.25f, 0.5f},
        {3, 2, 4, 0.0f, 0.5f, 0.75f, 1.0f},
        // The reciprocal is taken first, in single precision: 2 * (1 / 3), not 2 / 3.
        {7, 3, 3, 2.0f * (1.0f / 3.0f), 3.0f * (1.0f / 3.0f), 1.0f / 3.0f, 2.0f * (1.0f / 3.0f)},
    };
    for (const Case& c : cases)
    {
        const OrvelEngine::GridCellUV uv = OrvelEngine::GetGridCellUV(c.index, c.rows, c.columns);
        // Compared exactly, with no tolerance, so a change in how the values are rounded can fail
        // here.
        EXPECT_EQ(uv.top, c.top) << c.index;
        EXPECT_EQ(uv.bottom, c.bottom) << c.index;
        EXPECT_EQ(uv.left, c.left) << c.index;
        EXPECT_EQ(uv.right, c.right) << c.index;
    }
}
} // namespace AssetTests
