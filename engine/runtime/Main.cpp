#include <cstdio>
#include <exception>

#include "core/String.h"
#include "editor/core/EditorSystem.h"
#include "engine/runtime/FrontEnd.h"
#include "game/scripts/GameScriptFactory.h"
#include "platform/ProcessHeap.h"

// The program's composition root, the one unit that knows every layer: it hands the engine the
// game's script names and factory and the editor's service, which the engine cannot name itself.
// The program reads no arguments: everything it needs is in "assets/orvelengine.config".
//
// Nothing inside the engine catches an exception: a fatal assertion, a JSON parse error, a dead object
// locked or a duplicate key ends the program. Its text goes to the error stream and the program ends
// with status 1, instead of aborting without a word.
int main()
{
    using OrvelEngine::FrontEnd;
    Platform::KeepFreedHeapMemory();
    try
    {
        FrontEnd::Instantiate();
        FrontEnd::RegisterScriptNames(GameScriptFactory::Names(), GameScriptFactory::NameCount);
        FrontEnd::editorService = OrvelEditor::EditorSystem::Service();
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
