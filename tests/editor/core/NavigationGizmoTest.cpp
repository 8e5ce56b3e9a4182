#include <gtest/gtest.h>

#include <unistd.h>

#include <vector>

#include "editor/core/Gizmos.h"
#include "engine/physics/NavMesh.h"
#include "engine/physics/NavMeshSurface.h"
#include "engine/physics/Tilemap.h"
#include "platform/Gl.h"
#include "tests/editor/core/EditorFixture.h"

namespace EditorTests
{
using OrvelEngine::Vector2;
using OrvelEngine::Vector2Int;
using OrvelEngine::AI::NavMesh;

// The editor with the AI path gizmo on over a "Pathfinding" object holding a tilemap whose
// bounds run from (0, 0) to (20, 10) and its navigation surface.
class NavigationGizmoTest : public EditorFixture
{
protected:
    void BuildGrid(float cell)
    {
        StartEditor();
        editor().gizmos.settings.aiPathGizmo = true;
        pathfinding = Root("Pathfinding");
        OrvelEngine::Tilemaps::Tilemap* map = pathfinding->AddComponent<OrvelEngine::Tilemaps::Tilemap>();
        map->SetCellSize(Vector2(cell, cell));
        map->minCell = Vector2Int(0, 0);
        map->maxCell = Vector2Int(20, 10);
        pathfinding->AddComponent<OrvelEngine::AI::NavMeshSurface>()->Awake();
    }

    GameObject* pathfinding = nullptr;
};

TEST_F(NavigationGizmoTest, MovingPathfindingRebuildsTheGridOnce)
{
    BuildGrid(32.0f);
    const uint32_t built = NavMesh::generation;
    Frame();
    EXPECT_EQ(NavMesh::generation, built) << "the holder has not moved since the last rebuild";
    pathfinding->transform()->localPosition() = Vector2(8.0f, 0.0f);
    Frame();
    EXPECT_EQ(NavMesh::generation, built + 1);
    EXPECT_TRUE(editor().gizmos.lastPathfindingPosition.Approximately(Vector2(8.0f, 0.0f), 1e-6f));
    Frame();
    EXPECT_EQ(NavMesh::generation, built + 1);
}

TEST_F(NavigationGizmoTest, AGridOfTinyCellsStillEndsItsLines)
{
    // Nodes of half a one-unit cell are 0 wide: the lines must still step forward.
    BuildGrid(1.0f);
    const NavMesh& mesh = *NavMesh::instance;
    ASSERT_EQ(mesh.spacing, Vector2Int(0, 0));
    ASSERT_LT(mesh.origin.y, mesh.limit.y);
    ASSERT_LT(mesh.origin.x, mesh.limit.x);
    Frame();
}

// The same, in a real window with OpenGL under the test runner's display.
class NavigationPictureTest : public NavigationGizmoTest
{
protected:
    void SetUp() override
    {
        if (!UseRealWindow())
            GTEST_SKIP() << "no display";
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(KM_SOURCE_DIR), 0);
    }
    void TearDown() override
    {
        if (previous[0] != '\0')
        {
            EXPECT_EQ(chdir(previous), 0);
        }
    }

    // The pass drawn alone over a black back buffer; the colours of its pixels, row by row.
    static std::vector<unsigned char> DrawAlone()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 640, 360);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        editor().gizmos.DrawNavigation();
        glFinish();
        std::vector<unsigned char> pixels(640 * 360 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, 640, 360, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    char previous[4096] = {};
};

TEST_F(NavigationPictureTest, TheGridLinesAndBlockedNodesAreDrawn)
{
    BuildGrid(32.0f);
    ASSERT_TRUE(Platform::GlContext::Exists());
    Frame();
    NavMesh::nodes[3][3].blocked = true;
    NavMesh::nodes[4][3].blocked = true;
    const std::vector<unsigned char> pixels = DrawAlone();
    size_t teal = 0;
    size_t magenta = 0;
    for (size_t i = 0; i < pixels.size(); i += 3)
    {
        const int r = pixels[i];
        const int g = pixels[i + 1];
        const int b = pixels[i + 2];
        teal += r < 20 && g > 60 && std::abs(g - b) < 10 ? 1 : 0;
        magenta += r > 30 && g < 20 && std::abs(r - b) < 10 ? 1 : 0;
    }
    EXPECT_GT(teal, 1000u) << "no grid lines";
    EXPECT_GT(magenta, 0u) << "no blocked nodes";

    // With the gizmo off nothing of the grid is drawn.
    editor().gizmos.settings.aiPathGizmo = false;
    const std::vector<unsigned char> off = DrawAlone();
    size_t lit = 0;
    for (unsigned char c : off)
        lit += c > 10 ? 1 : 0;
    EXPECT_EQ(lit, 0u);
}
} // namespace EditorTests
