/*
 * Makes Status known to rttr by its name, "Status".
 */
#include "game/scripts/combat/Status.h"

#include <rttr/registration>

RTTR_REGISTRATION
{
    rttr::registration::class_<Status>("Status");
}
