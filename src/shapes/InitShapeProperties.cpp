/*
 * Builds the single shared set of shape defaults on first use.
 */
#include "shapes/InitShapeProperties.h"

#include "base/MessageTable.h"

InitShapeProperties::InitShapeProperties()
    : InitText{msg(Msg::Text)}
{
    InitHandleFont.Color = InitPointColor;
}

InitShapeProperties& initShapeProperties()
{
    static InitShapeProperties properties;
    return properties;
}
