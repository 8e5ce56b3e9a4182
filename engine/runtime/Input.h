#pragma once
#include "core/HashSet.h"
#include "core/List.h"
#include "core/Singleton.h"
#include "core/Vector2.h"
#include "core/KeyCode.h"
#include "platform/Win32Message.h"

namespace OrvelEngine
{
class Camera;

// Keyboard, mouse button, mouse position and wheel state, fed by the window procedure while the
// frame pumps its messages and read by the game, the event system and the editor.
//
// Keys are kept in two views. The game view takes presses only while the cursor is over the game
// view, so clicking and typing into the editor's windows never reaches the game; the raw view takes
// every press and serves the editor's shortcuts, its GUI and the quit chord. Releases reach both, so
// every game press is matched by its release.
//
// A press counts once however often the keyboard repeats it, a release only for a held key, and a
// press and release within one frame leave the key in both per-frame sets and not held. The game loop
// empties the per-frame sets and the wheel values itself at the end of every unpaused frame; while
// the application is paused they pile up until the first frame after. The raw presses are also kept
// in the order they came, with the Shift and Control state of each, so that typed text keeps its
// order and a shortcut whose keys came apart within a frame is still one.
class Input : public Orvel::Singleton<Input>
{
public:
    using KeySet = System::Collections::Generic::HashSet<KeyCode>;

    // One raw press as it arrived: what it types depends on the modifiers held at that moment.
    struct RawPress
    {
        KeyCode key;     // the key pressed
        bool shifted;    // a Shift key was held when it came
        bool controlled; // a Control key was held when it came: a shortcut, not typing
        bool alted;      // an Alt key was held when it came
    };

    Input();
    ~Input() override = default;

    static bool GetKey(const KeyCode& key);
    static bool GetKeyDown(const KeyCode& key);
    static bool GetKeyUp(const KeyCode& key);
    // Held, or pressed this frame: a tap pressed and released between two frames is no longer held
    // when the game looks, but it still counts for the frame it came in.
    static bool GetKeyOrTap(const KeyCode& key);
    static bool GetMouseLeftDown();
    static bool GetRawKey(const KeyCode& key);
    static bool GetRawKeyDown(const KeyCode& key);

    static void SetKeyState(const KeyCode& key, const bool& down);
    static void SetRawKeyState(const KeyCode& key, const bool& down);

    // Pixels from the centre of the game view, y up; scaled: the same in world units of the camera
    // that shows the game view (the editor's scene camera while editing, else the main camera), still
    // from the view centre (the camera's position is not added). (0, 0) scaled when there is no
    // camera.
    static Vector2 GetMousePosition(const bool& scaled);
    // The same, where the cursor was as the left button went down this frame: a move that follows
    // the press within the frame does not shift it. Without a press from the window this frame, the
    // current position.
    static Vector2 GetMouseLeftPressPosition(const bool& scaled);
    static Vector2 GetWindowMousePosition();
    static void SetMousePosition(const Vector2& position);
    static void SetWindowMousePosition(const Vector2& position);

    static void SetMouseScroll(const float& notches);
    static void SetGuiMouseScroll(const float& notches);
    // True with the notches when the wheel turned this frame (more than 0.00001 either way); out is
    // left alone otherwise.
    static bool TryGetMouseScroll(float& out);
    static bool TryGetGuiMouseScroll(float& out);

    // Where the scaled position finds the main camera: Camera::GetMain, which the camera installs
    // before the program starts. Null, or a null answer: there is none.
    static Camera* (*mainCamera)();
    // position (pixels from the game view's centre) as GetMousePosition gives it.
    static Vector2 Scaled(const Vector2& position, const bool& scaled);

    Vector2 mousePosition;       // pixels from the game view's centre, y up; kept while the cursor is outside it
    Vector2 windowMousePosition; // client pixels of the latest mouse message, y down
    Vector2 leftPressPosition;   // mousePosition as this frame's left press from the window left it
    bool leftPressSeen = false;  // such a press came this frame (cleared with the frame's presses)
    float mouseScroll;           // wheel notches this frame over the game view (the latest message, not a sum)
    float guiMouseScroll;        // wheel notches this frame outside the game view
    KeySet keys;                 // game view: held
    KeySet keysDown;             // game view: pressed this frame
    KeySet keysUp;               // game view: released this frame
    KeySet rawKeys;              // raw view: held
    KeySet rawKeysDown;          // raw view: pressed this frame
    System::Collections::Generic::List<RawPress> rawPresses; // raw view: this frame's presses in arrival order
};

// The key code of a Windows virtual key; false, with out untouched, for a key the engine does not
// know. Both keys of the Shift, Control and Alt pairs give the left code; mouse buttons come from
// the button messages, never from here.
bool VirtualKeyToKeyCode(const Platform::WPARAM& virtualKey, KeyCode& out);
} // namespace OrvelEngine
