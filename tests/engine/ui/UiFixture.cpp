/*
 * Defines the object pool for Probe once, outside the shared header.
 */
#include "tests/engine/ui/UiFixture.h"

#include "core/ObjectPool.h"

OBJECT_POOL(UiTests::Probe, 64);
