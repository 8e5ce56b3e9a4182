#include "engine/scene/RegisteredClone.h"

#include <rttr/property.h>

namespace OrvelEngine
{
void CopyRegisteredProperties(const rttr::type& type, rttr::instance source, rttr::instance copy)
{
    for (const rttr::property& property : type.get_properties())
        property.set_value(copy, property.get_value(source));
}
} // namespace OrvelEngine
