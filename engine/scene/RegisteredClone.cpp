/*
 * Copies reflected properties one at a time from source to copy; without withSwitch it skips every
 * property that Behavior itself declares, while those of other classes still go over.
 */
#include "engine/scene/RegisteredClone.h"

#include <rttr/property.h>

#include "engine/scene/Behavior.h"

namespace OrvelEngine
{
void CopyRegisteredProperties(const rttr::type& type, rttr::instance source, rttr::instance copy, bool withSwitch)
{
    const rttr::type behavior = rttr::type::get<Behavior>();
    for (const rttr::property& property : type.get_properties())
        if (withSwitch || property.get_declaring_type() != behavior)
            property.set_value(copy, property.get_value(source));
}
} // namespace OrvelEngine
