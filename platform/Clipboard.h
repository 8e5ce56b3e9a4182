#pragma once

namespace Platform
{
// The system clipboard as text (UTF-8), for the editor's text fields.

// Replaces the clipboard's text; nothing when the clipboard cannot be reached.
void SetClipboardText(const char* text);
// The clipboard's text, valid until the next call; "" when it is empty or cannot be reached.
const char* GetClipboardText();
} // namespace Platform
