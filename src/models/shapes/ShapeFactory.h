#pragma once

#include "shapes/ShapeEnums.h"

#include <memory>

class TQShape;
struct InitShapeProperties;

// A new shape of the kind built by its class constructor; nullptr for a kind above qsPicture.
std::unique_ptr<TQShape> createShape(int Kind, const InitShapeProperties& Init, float ImageRatio);
