// Readers of the primitive geometries Box, Cone, Cylinder and Sphere.
// (Not read yet.)
#include "reader/Model.h"

namespace zov {

void Model::ReadBox(ShapeNode*, const std::string&) {}
void Model::ReadCone(ShapeNode*, const std::string&) {}
void Model::ReadCylinder(ShapeNode*, const std::string&) {}
void Model::ReadSphere(ShapeNode*, const std::string&) {}

}  // namespace zov
