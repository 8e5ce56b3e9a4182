#pragma once

// The program's message queue. PeekMessage hands out messages posted with PostMessage first, then the
// window system's events (keyboard, mouse, focus, size, close) translated into window messages
// (Win32EventTranslation.h); DispatchMessage passes one to its window's procedure. One thread only.
//
//   MSG message;
//   while (PeekMessage(message)) DispatchMessage(message);

#include "platform/Win32Message.h"

namespace Platform {

// Removes the next message from the queue into message; false when the queue is empty.
bool PeekMessage(MSG& message);

// Waits until a message is queued or timeoutMilliseconds have passed, and removes nothing (a program
// at rest calls it instead of drawing). True when a message is there; a headless program has no window
// system to wait on and returns at once.
bool WaitMessage(int timeoutMilliseconds);

// Calls the procedure of message.hwnd with the message and returns what it returns; a message for no
// window (WM_QUIT) reaches nobody and gives 0. Before the call, a mouse message's position becomes the
// window's cursor position.
LRESULT DispatchMessage(const MSG& message);

// Appends a message for window to the queue.
void PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Appends WM_QUIT, with the exit code as wParam and no window.
void PostQuitMessage(int exitCode);

// What a window procedure gives for a message it leaves to the system: 0. As on Windows, Alt+F4 (a
// first WM_SYSKEYDOWN of F4 with the Alt bit) asks for the window to close, WM_CLOSE, and WM_CLOSE
// closes it: WM_DESTROY is posted to it.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Drops the queued messages for window (a window being destroyed).
void DiscardMessages(HWND window);

}  // namespace Platform
