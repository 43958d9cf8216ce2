// Readers of the appearance field: Appearance, Material, ImageTexture and
// TextureTransform. (Not read yet: the value is passed over by the Shape.)
#include "reader/BodyLoop.h"

namespace zov {

void Model::ReadAppearanceField(ShapeNode*, std::string&) {}
void Model::ReadAppearance(ShapeNode*, const std::string&) {}
void Model::ReadMaterialField(AppearanceNode*, std::string&) {}
void Model::ReadMaterial(AppearanceNode*, const std::string&) {}
void Model::ReadTextureField(AppearanceNode*, std::string&) {}
void Model::ReadImageTexture(AppearanceNode*, const std::string&) {}
void Model::ReadTextureTransformField(AppearanceNode*, std::string&) {}
void Model::ReadTextureTransform(AppearanceNode*, const std::string&) {}

}  // namespace zov
