#include "platform/Clipboard.h"

#include <string>

#include <SDL.h>

namespace Platform
{
namespace
{
std::string lastRead; // what GetClipboardText handed out last; SDL's own copy is freed at once
} // namespace

void SetClipboardText(const char* text)
{
    SDL_SetClipboardText(text != nullptr ? text : "");
}

const char* GetClipboardText()
{
    char* text = SDL_GetClipboardText();
    lastRead = text != nullptr ? text : "";
    SDL_free(text);
    return lastRead.c_str();
}
} // namespace Platform
