#include <cstdio>
#include <exception>

#include "core/String.h"
#include "engine/runtime/FrontEnd.h"
#include "game/scripts/GameScriptFactory.h"

// The program reads no arguments: everything it needs is in "assets/orvelengine.config".
//
// Nothing inside the engine catches an exception: a fatal assertion, a JSON parse error, a dead object
// locked or a duplicate key ends the program. Its text goes to the error stream and the program ends
// with status 1, instead of aborting without a word.
int main()
{
    using OrvelEngine::FrontEnd;
    try
    {
        FrontEnd::Instantiate();
        FrontEnd::RegisterScriptNames();
        FrontEnd::Initialize(&CreateGameScript, "assets/orvelengine.config");
        FrontEnd::Run();
        FrontEnd::Destroy();
        return 0;
    }
    catch (const String& text)
    {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    catch (const char* text)
    {
        std::fprintf(stderr, "%s\n", text);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "%s\n", error.what());
    }
    return 1;
}
