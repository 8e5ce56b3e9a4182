#pragma once

// A pop-up window of the game (pause screen, dialogue box, crafting window, menu panels): something
// that can be shown and hidden. Windows are components deriving from their component base and from
// this interface; the window stack opens and closes them and never owns them.
//
// What the stack expects: Open is called once each time the window enters the stack and Close once
// each time it leaves it; what Open takes (a pause, a dimmed music) Close gives back. Close may
// destroy the window's game object: the stack forgets the window as soon as Close returns.
class IGameWindow
{
public:
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual ~IGameWindow() = default;
};
