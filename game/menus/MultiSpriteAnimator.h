#pragma once
#include "core/Dictionary.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Behavior.h"

namespace OrvelEngine
{
class Animator;
class Sprite;
namespace UI
{
class Image;
}
} // namespace OrvelEngine

// A character drawn as a UI image that switches between named sprite sheets. Play puts a layer's
// sheet into the image (with its grid and first frame on an animated image) and plays the animator
// layer of the same name. The layers are stored in scene and prefab files as the "fields" member
// "spriteLayers", read and written by the custom hooks.
class MultiSpriteAnimator : public OrvelEngine::Behavior
{
    RTTR_ENABLE(OrvelEngine::Behavior)

public:
    // One sprite sheet.
    struct SpriteLayer
    {
        stde::shared_ptr<OrvelEngine::Sprite> sprite; // the sheet; null keeps the image's sprite
        int rows = 0;                                 // rows of frames in the sheet
        int cols = 0;                                 // columns of frames in the sheet
        int initialFrame = 0;                         // frame shown when the layer starts
    };

    explicit MultiSpriteAnimator(OrvelEngine::GameObject* owner);
    ~MultiSpriteAnimator() override = default;

    // A clone copies the layers; the caches start empty.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Awake() override;
    // Reads "spriteLayers" when present; a layer name met twice keeps its first layer (warning).
    void OnDeserialize(const rapidjson::Value& fields) override;
    // Writes "spriteLayers" by name; a layer without a sprite is written with "sprite": null.
    void OnSerialize(rapidjson::Value& fields) override;

    // Switches to the named layer; an unknown name changes nothing.
    void Play(const String& layerName);

    OrvelEngine::Animator* animator; // its game object's animator; null until found
    OrvelEngine::UI::Image* image;   // its game object's graphic when that is an image; null until found
    System::Collections::Generic::Dictionary<String, SpriteLayer> spriteLayers; // the layers by name

private:
    // The game object's graphic as an image, or null.
    OrvelEngine::UI::Image* FindImage() const;
};
