#pragma once
#include "core/String.h"

namespace OrvelEditor::Windows
{
// Whether the editor may hand the file at path to its reader: false, with the error
// "<kind>: <path> is not valid JSON" logged, when the file is readable but not JSON, so a typo in
// an asset leaves the window as it was. A file that cannot be read passes; its reader reports it.
bool ReadsAsJson(const String& kind, const String& path);
} // namespace OrvelEditor::Windows
