/*
 * Fills one unlocked-item record from XML, resetting it first so nothing stale survives reuse.
 */
#include "core/NewItem.h"

#include "core/MissionAttribute.h"
#include "engine/Xml.h"

void NewItem::Readxml(const engine::XmlNode& node)
{
    *this = NewItem();
    type = MissionAttribute::Text(node, "type");
    id = MissionAttribute::Int16(node, "id");
    level = MissionAttribute::Int16Or(node, "level", 1);
}
