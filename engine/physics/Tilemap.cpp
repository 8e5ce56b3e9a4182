#include "engine/physics/Tilemap.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <rttr/registration>

#include "core/Json.h"
#include "core/ObjectPool.h"
#include "core/Serializer.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/Draw.h"
#include "engine/runtime/EditorCamera.h"
#include "engine/runtime/EditorHooks.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

OBJECT_POOL(OrvelEngine::Tilemaps::Tilemap, 79);

namespace OrvelEngine
{
namespace Tilemaps
{
using System::Collections::Generic::Dictionary;
using System::Collections::Generic::List;


namespace
{
// The member's value when it is an array, else null: an absent or malformed "tiles" or "grid" reads
// as empty.
const rapidjson::Value* ArrayMember(const rapidjson::Value& object, const char* key)
{
    if (!object.IsObject())
        return nullptr;
    const rapidjson::Value::ConstMemberIterator found = object.FindMember(key);
    if (found == object.MemberEnd() || !found->value.IsArray())
        return nullptr;
    return &found->value;
}

// Cell indices as doubles can be compared with any float range exactly; ints of this size cannot
// come from a float outside the int range.
bool FitsInt(double value)
{
    return value >= -2147483648.0 && value <= 2147483647.0;
}
} // namespace

Tilemap::Tilemap(GameObject* owner) : GridLayout(owner)
{
    // Each cell is drawn a thousandth of a cell larger on every side so that neighbours overlap and no
    // seam shows, and samples its texture inset by 0.01 so that no neighbouring texel bleeds in; the
    // top of the cell takes the texture's v = 0.01.
    quad.AddTriangle(MeshTriangle(Vector2(-0.001f, -0.001f), Vector2(0.01f, 0.99f), Vector2(1.001f, -0.001f),
                                  Vector2(0.99f, 0.99f), Vector2(-0.001f, 1.001f), Vector2(0.01f, 0.01f)));
    quad.AddTriangle(MeshTriangle(Vector2(1.001f, -0.001f), Vector2(0.99f, 0.99f), Vector2(1.001f, 1.001f),
                                  Vector2(0.99f, 0.01f), Vector2(-0.001f, 1.001f), Vector2(0.01f, 0.01f)));
}

Vector2 Tilemap::CellToWorld(const Vector2& cell)
{
    const Vector2 local = cellToLocal.MultiplyPoint(cell);
    Transform* t = transform();
    return t != nullptr ? t->GetLocalToWorldMatrix().MultiplyPoint(local) : local;
}

Vector2 Tilemap::WorldToCell(const Vector2& world)
{
    Transform* t = transform();
    const Vector2 local = t != nullptr ? t->GetWorldToLocalMatrix().MultiplyPoint(world) : world;
    return localToCell.MultiplyPoint(local);
}

Tilemap::CellDictionary& Tilemap::GetCells()
{
    return cells;
}

const Vector2Int& Tilemap::GetMinCell() const
{
    return minCell;
}

const Vector2Int& Tilemap::GetMaxCell() const
{
    return maxCell;
}

void Tilemap::OnDeserialize(const rapidjson::Value& fields)
{
    // Failed loads keep their place, so that the grid's indices still match the file's list.
    List<stde::shared_ptr<Tile>> tiles;
    if (const rapidjson::Value* names = ArrayMember(fields, "tiles"))
    {
        for (const rapidjson::Value& name : names->GetArray())
            tiles.Add(name.IsString() ? Resources::Load<Tile>(JsonGetString(name)) : stde::shared_ptr<Tile>());
    }

    if (const rapidjson::Value* grid = ArrayMember(fields, "grid"))
    {
        for (const rapidjson::Value& element : grid->GetArray())
        {
            GridCell cell;
            cell.tileId = -1;
            Serializer::FromJson(cell, element);
            if (cell.tileId < 0 || static_cast<uint64_t>(cell.tileId) >= tiles.Count() ||
                tiles[static_cast<uint64_t>(cell.tileId)] == nullptr)
                continue;
            cells[cell.pos] = tiles[static_cast<uint64_t>(cell.tileId)];
        }
    }

    // The bounds grow from what they were, so a fresh map's always hold (0, 0).
    for (const auto& entry : cells)
    {
        minCell.x = std::min(minCell.x, entry.first.x);
        minCell.y = std::min(minCell.y, entry.first.y);
        maxCell.x = std::max(maxCell.x, entry.first.x);
        maxCell.y = std::max(maxCell.y, entry.first.y);
    }
}

void Tilemap::OnSerialize(rapidjson::Value& fields)
{
    rapidjson::Document::AllocatorType& allocator = JsonGlobalDocument.GetAllocator();

    // Row by row from the bottom, each row from the left: the table's own order depends on the order
    // the cells went in, so a map read from a file and written again would come out reordered.
    std::vector<std::pair<Vector2Int, const Tile*>> ordered;
    ordered.reserve(cells.Count());
    for (const auto& entry : cells)
        ordered.emplace_back(entry.first, entry.second.get());
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a.first.y != b.first.y ? a.first.y < b.first.y : a.first.x < b.first.x;
    });

    // Each distinct tile once, in the order the cells first name it.
    List<String> names;
    Dictionary<String, int> indexOfName;
    for (const auto& entry : ordered)
    {
        const String name = entry.second->GetName();
        if (indexOfName.ContainsKey(name))
            continue;
        indexOfName.Add(name, static_cast<int>(names.Count()));
        names.Add(name);
    }
    rapidjson::Value tiles(rapidjson::kArrayType);
    for (const String& name : names)
        tiles.PushBack(rapidjson::Value(name.c_str(), static_cast<rapidjson::SizeType>(name.size()), allocator),
                       allocator);
    JsonObjectSetValue(fields, "tiles", tiles);

    rapidjson::Value grid(rapidjson::kArrayType);
    for (const auto& entry : ordered)
    {
        Vector2Int pos = entry.first;
        rapidjson::Value element(rapidjson::kObjectType);
        JsonObjectSetValue(element, "pos", Serializer::ToJson(pos));
        JsonObjectSetInt(element, "tileId", indexOfName.At(entry.second->GetName()));
        grid.PushBack(element, allocator);
    }
    JsonObjectSetValue(fields, "grid", grid);
}

const char* Tilemap::GetUniqueTypeName() const
{
    return "Tilemap";
}

stde::shared_ptr<Component> Tilemap::Clone(GameObject& newOwner)
{
    stde::shared_ptr<Tilemap> copy = ObjectPool<Tilemap>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<Component>();
    CopyStateTo(*copy);
    copy->SetCellSize(cellSize);
    copy->cells = cells;
    copy->quad = quad;
    copy->minCell = minCell;
    copy->maxCell = maxCell;
    return copy;
}

bool Tilemap::GetViewRect(Vector2& worldMin, Vector2& worldMax)
{
    float height;
    Matrix3x3 view;
    Vector2 position;
    if (EditorState::IsEditing())
    {
        EditorCamera* camera = EditorState::sceneCamera;
        if (camera == nullptr)
            return false;
        height = camera->orthographicSize;
        view = camera->GetMatrix();
        position = camera->position;
    }
    else
    {
        Camera* camera = Camera::GetMain();
        if (camera == nullptr)
            return false;
        height = camera->orthographicSize();
        if (Transform* t = camera->transform())
        {
            view = t->GetLocalToWorldMatrix();
            position = t->position();
        }
    }
    const float width = Screen::GetAspect() * height;
    const Vector2 across = view.MultiplyVector(Vector2(width, 0.0f));
    const Vector2 up = view.MultiplyVector(Vector2(0.0f, height));
    const float left = position.x - across.x;
    const float right = position.x + across.x;
    const float bottom = position.y - up.y;
    const float top = position.y + up.y;
    worldMin = Vector2(std::min(left, right), std::min(bottom, top));
    worldMax = Vector2(std::max(left, right), std::max(bottom, top));
    return true;
}

List<Vector2Int> Tilemap::GetCellsInView(const Vector2& worldMin, const Vector2& worldMax)
{
    List<Vector2Int> found;
    if (cells.Count() == 0)
        return found;
    const Vector2 lo = WorldToCell(worldMin) - Vector2(1.0f, 1.0f);
    const Vector2 hi = WorldToCell(worldMax) + Vector2(1.0f, 1.0f);
    const double x0 = std::floor(lo.x);
    const double y0 = std::floor(lo.y);
    const double x1 = std::floor(hi.x);
    const double y1 = std::floor(hi.y);
    const double columns = x1 - x0;
    const double rows = y1 - y0;
    const double positions = columns > 0.0 && rows > 0.0 ? columns * rows : 0.0;

    // A range not larger than the map is walked position by position; anything else (also a range
    // that is not a number, from a cell size of 0) is served from the dictionary.
    const bool walkRange = positions <= static_cast<double>(cells.Count()) && FitsInt(x0) && FitsInt(x1) &&
                           FitsInt(y0) && FitsInt(y1);
    if (walkRange)
    {
        for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x)
                if (cells.ContainsKey(Vector2Int(x, y)))
                    found.Add(Vector2Int(x, y));
        return found;
    }
    for (const auto& entry : cells)
    {
        const double x = entry.first.x;
        const double y = entry.first.y;
        if (x >= x0 && x < x1 && y >= y0 && y < y1)
            found.Add(entry.first);
    }
    std::sort(found.begin(), found.end(), [](const Vector2Int& a, const Vector2Int& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return found;
}

Matrix3x3 Tilemap::DrawMatrix()
{
    if (EditorState::IsEditing())
        return MatrixStack::GetCurrent();
    Camera* camera = Camera::GetMain();
    Transform* own = transform();
    if (camera == nullptr || own == nullptr)
        return MatrixStack::GetCurrent();
    return camera->GetViewMatrix() * own->GetLocalToWorldMatrix();
}

Matrix3x3 Tilemap::CellModel(const Vector2Int& cell) const
{
    return CellModel(cell, MatrixStack::GetCurrent());
}

Matrix3x3 Tilemap::CellModel(const Vector2Int& cell, const Matrix3x3& base) const
{
    const Vector2 corner(static_cast<float>(cell.x) * cellSize.x, static_cast<float>(cell.y) * cellSize.y);
    return base * Matrix3x3::CreateTranslation(corner) * Matrix3x3::CreateScale(cellSize);
}

void Tilemap::OnDraw()
{
    Vector2 worldMin;
    Vector2 worldMax;
    if (!GetViewRect(worldMin, worldMax))
        return;
    const Matrix3x3 base = DrawMatrix();
    // What Draw::Mesh would ask for every cell, asked once: the cells of one sprite that follow each
    // other in the walk go out in one batch.
    const Matrix3x3 projection = Draw::GetProjectionMatrix();
    for (const Vector2Int& cell : GetCellsInView(worldMin, worldMax))
    {
        const stde::shared_ptr<Tile>& tile = cells.At(cell);
        DrawSpriteMeshGL(tile->sprite, tile->color, quad, projection * CellModel(cell, base));
    }
}

void Tilemap::OnDrawGizmos()
{
    const float cw = cellSize.x;
    const float ch = cellSize.y;
    if (EditorState::enabled && EditorHooks::CollisionGizmosShown())
    {
        const Color outline(1.0f, 0.0f, 0.0f, 0.3f);
        for (const auto& entry : cells)
        {
            const Vector2 centre((static_cast<float>(entry.first.x) + 0.5f) * cw,
                                 (static_cast<float>(entry.first.y) + 0.5f) * ch);
            Draw::Rect(cw, ch, outline, MatrixStack::GetCurrent() * Matrix3x3::CreateTranslation(centre));
        }
    }

    if (EditorHooks::PaletteTarget() != this)
        return;

    Vector2Int lo(0, 0);
    Vector2Int hi(0, 0);
    for (const auto& entry : cells)
    {
        lo = Vector2Int(std::min(lo.x, entry.first.x), std::min(lo.y, entry.first.y));
        hi = Vector2Int(std::max(hi.x, entry.first.x), std::max(hi.y, entry.first.y));
    }
    minCell = lo;
    maxCell = hi;

    // The bounds widened by two cells; with a cell size of 0 both edges of an axis coincide and that
    // axis draws no lines.
    const Vector2 lower((static_cast<float>(lo.x) - 2.0f) * cw, (static_cast<float>(lo.y) - 2.0f) * ch);
    const Vector2 upper((static_cast<float>(hi.x) + 2.0f) * cw, (static_cast<float>(hi.y) + 2.0f) * ch);
    const Matrix3x3 model = MatrixStack::GetCurrent();
    const Color gridColour(110.0f / 255.0f, 187.0f / 255.0f, 111.0f / 255.0f, 1.0f);
    // Lines are counted rather than accumulated, so a far-out map whose coordinates swallow one cell's
    // step still reaches the upper edge.
    if (lower.y != upper.y)
    {
        int64_t line = 0;
        for (float y = lower.y; y <= upper.y; y = lower.y + static_cast<float>(++line) * ch)
            Draw::Line(Vector2(lower.x, y), Vector2(upper.x, y), gridColour, model);
    }
    if (lower.x != upper.x)
    {
        int64_t line = 0;
        for (float x = lower.x; x <= upper.x; x = lower.x + static_cast<float>(++line) * cw)
            Draw::Line(Vector2(x, lower.y), Vector2(x, upper.y), gridColour, model);
    }

    Draw::Line(Vector2(0.0f, 0.0f), Vector2(100.0f, 0.0f), Color(1.0f, 0.0f, 0.0f, 1.0f), model);
    Draw::Line(Vector2(0.0f, 0.0f), Vector2(0.0f, 100.0f), Color(0.0f, 1.0f, 0.0f, 1.0f), model);
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "Tilemap", [](GameObject& owner) -> Component* { return owner.AddComponent<Tilemap>(); });
}
} // namespace Tilemaps
} // namespace OrvelEngine

RTTR_REGISTRATION
{
    using namespace OrvelEngine::Tilemaps;
    rttr::registration::class_<GridCell>("GridCell").property("pos", &GridCell::pos).property("tileId", &GridCell::tileId);
    rttr::registration::class_<Tilemap>("Tilemap");
}
