#pragma once
#include "core/ObjectPool.h"
#include "engine/ui/Image.h"

namespace OrvelEngine::UI
{
// An Image that shows one cell of a sprite sheet: the sprite is divided into rows by cols equal
// cells, numbered row by row from the top left, and frame selects the cell. It keeps no time of its
// own: animators and game behaviours set frame (and the sheet layout) through the reflected fields,
// and every change of cols, rows or frame rebuilds the quad at the next draw. A frame beyond the
// sheet gives texture coordinates above 1, which the repeating texture maps back onto the sheet.
// Like an Image it requires a "RectTransform". AnimatedImages come from a pool of 12287.
class AnimatedImage : public Image
{
    RTTR_ENABLE(Image)

public:
    explicit AnimatedImage(GameObject* owner);
    ~AnimatedImage() override = default;

    // The default Awake first, then frame = initialFrame; dirty when the sheet has cells.
    void Awake() override;
    // The Image fields, cols, rows and initialFrame; frame starts again at initialFrame; dirty only
    // when the sheet has cells.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;
    // The quad of the current cell over the rectangle, with no margin. With rows or cols 0 it logs
    // "<name> AnimatedImage cols or rows is 0" and keeps the previous quad.
    void Rebuild() override;

    const int& GetCols() const { return cols; }
    const int& GetRows() const { return rows; }
    const int& GetFrame() const { return frame; }
    // Each stores the value and marks the geometry dirty.
    void SetCols(const int& value);
    void SetRows(const int& value);
    void SetFrame(const int& value);

    int cols;         // cells across the sheet; 1 at creation
    int rows;         // cells down the sheet; 1 at creation
    int initialFrame; // the cell shown after Awake or in a clone; writing it alone changes nothing shown
    int frame;        // the cell shown now
};
} // namespace OrvelEngine::UI

// An animated image is made together with its demand for a rect transform.
template <>
struct ObjectPoolAfterCreate<OrvelEngine::UI::AnimatedImage>
{
    static void Run(OrvelEngine::UI::AnimatedImage& image) { image.requiredComponents.Add("RectTransform"); }
};
