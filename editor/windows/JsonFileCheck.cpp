/*
 * Parses the file's text only to learn whether it is JSON and drops the result, since JsonParse
 * signals failure by throwing a message string.
 */
#include "editor/windows/JsonFileCheck.h"

#include "core/Debug.h"
#include "core/File.h"
#include "core/Json.h"

namespace OrvelEditor::Windows
{
bool ReadsAsJson(const String& kind, const String& path)
{
    String text;
    if (!File::TryReadAllText(path, text))
        return true;
    try
    {
        JsonParse(text);
    }
    catch (const char*)
    {
        OrvelEngine::Debug::LogError(kind + ": " + path + " is not valid JSON");
        return false;
    }
    return true;
}
} // namespace OrvelEditor::Windows
