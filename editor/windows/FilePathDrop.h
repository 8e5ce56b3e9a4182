#pragma once
#include "core/String.h"

namespace OrvelEditor::Windows
{
// The drag and drop of asset files between editor windows. The project view's entries are drag
// sources of this payload type; the payload's data is the entry's full path as text (its bytes,
// with or without a terminating zero).
constexpr const char* FilePathPayload = "File Path##projview";

// Cuts path before the first occurrence of marker (a folder name such as "assets") and turns every
// backslash into "/". A path under the working directory first loses the working directory, so a
// marker that also appears in the working directory's own path is not found there.
void ToAssetRelative(String& path, const String& marker);

// Called right after drawing a text input over buffer (512 bytes): makes that input a drop target
// of file paths. A dropped path is written into buffer relative to the asset folder, and for a
// regular file without its extension: ".../assets/animations/walk.anim" gives "animations/walk".
// The text is cut to 511 bytes.
void AcceptFilePathDrop(char (&buffer)[512]);
} // namespace OrvelEditor::Windows
