#include "scene/MaterialNode.h"

#include <GL/gl.h>

namespace zov {

void MaterialNode::SetDiffuseColor(float red, float green, float blue) {
  diffuseColor[0] = red;
  diffuseColor[1] = green;
  diffuseColor[2] = blue;
}

void MaterialNode::Draw() { glColor4fv(diffuseColor.data()); }

}  // namespace zov
