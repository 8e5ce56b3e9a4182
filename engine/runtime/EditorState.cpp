/*
 * Defines the shared editor state with its no-editor values, which Reset assigns again one by one,
 * so a new field needs its value in both places.
 */
#include "engine/runtime/EditorState.h"

namespace OrvelEngine
{
bool EditorState::enabled = false;
bool EditorState::playing = false;
EditorCamera* EditorState::sceneCamera = nullptr;
Vector2 EditorState::imageAreaOrigin;
int EditorState::imageAreaWidth = 0;
int EditorState::imageAreaHeight = 0;
int EditorState::imageWidth = 0;
int EditorState::imageHeight = 0;

bool EditorState::IsEditing()
{
    return enabled && !playing;
}

void EditorState::Reset()
{
    enabled = false;
    playing = false;
    // Drops the pointer only; the camera is not deleted here.
    sceneCamera = nullptr;
    imageAreaOrigin = Vector2();
    imageAreaWidth = 0;
    imageAreaHeight = 0;
    imageWidth = 0;
    imageHeight = 0;
}
} // namespace OrvelEngine
