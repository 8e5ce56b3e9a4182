#include "core/ObjectPool.h"

#include <cstdio>

namespace System
{
void WriteObjectPoolReportToStderr(const String& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
}

// Constant-initialised, so it holds the default before any static initialiser runs (the log's
// initialiser may replace it).
ObjectPoolReportFunction ObjectPoolReport = &WriteObjectPoolReportToStderr;
} // namespace System
