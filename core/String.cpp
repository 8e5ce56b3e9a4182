#include "core/String.h"

const String String::Empty;
