// Readers of the VRML97 grouping nodes beyond Group and Transform: Switch
// and LOD, which draw one child, Collision, which is read as a Group,
// Billboard, a Group turned to the viewer, and Anchor, a Group with a link. Switch and LOD take their
// children from "children" or from the VRML 1 names "choice" and "level".
#include "reader/BodyLoop.h"
#include "reader/FieldValues.h"
#include "reader/GroupingFields.h"
#include "reader/NodeReaders.h"
#include "scene/AnchorNode.h"
#include "scene/BillboardNode.h"
#include "scene/LodNode.h"
#include "scene/SwitchNode.h"

namespace zov {

Node* ReadSwitch(Model& model, const std::string& name, int level) {
  SwitchNode* node = model.CreateNode<SwitchNode>(name);
  Model::BodyScope scope(model, node);
  ReadBody(model, nullptr, [&] {
    if (model.TokenIs("whichChoice")) {
      ReadIntegerField(model, node->whichChoice);
    } else if (model.TokenIs("choice") || model.TokenIs("children")) {
      ReadChildren(model, level, node);
    }
  });
  NoteHeight(model, node);
  return node;
}

Node* ReadLod(Model& model, const std::string& name, int level) {
  LodNode* node = model.CreateNode<LodNode>(name);
  Model::BodyScope scope(model, node);
  ReadBody(model, nullptr, [&] {
    if (model.TokenIs("range")) {
      node->range = ReadNumberList(model, 1);
    } else if (model.TokenIs("center")) {
      node->center = ReadVectorField(model);
    } else if (model.TokenIs("level") || model.TokenIs("children")) {
      ReadChildren(model, level, node);
    }
  });
  NoteHeight(model, node);
  return node;
}

// Collision: its children, drawn as a Group draws
// them. Fields that hold a node of their own (Collision's proxy, which is
// never drawn) are passed over whole.
Node* ReadGroupLike(Model& model, const std::string& name, int level) {
  GroupNode* node = model.CreateNode<GroupNode>(name);
  Model::BodyScope scope(model, node);
  ReadBody(model, nullptr, [&] {
    if (model.TokenIs("children")) {
      ReadChildren(model, level, node);
    } else if (model.TokenIs("proxy")) {
      SkipNodeField(model);
    }
  });
  NoteHeight(model, node);
  return node;
}

// Billboard: a Group that turns to the viewer about its axis.
Node* ReadBillboard(Model& model, const std::string& name, int level) {
  BillboardNode* node = model.CreateNode<BillboardNode>(name);
  Model::BodyScope scope(model, node);
  ReadBody(model, nullptr, [&] {
    if (model.TokenIs("children")) {
      ReadChildren(model, level, node);
    } else if (model.TokenIs("axisOfRotation")) {
      node->axisOfRotation = ReadVectorField(model);
    }
  });
  NoteHeight(model, node);
  return node;
}

// Anchor: a Group with the url a click on it loads.
Node* ReadAnchor(Model& model, const std::string& name, int level) {
  AnchorNode* node = model.CreateNode<AnchorNode>(name);
  Model::BodyScope scope(model, node);
  ReadBody(model, nullptr, [&] {
    if (model.TokenIs("children")) {
      ReadChildren(model, level, node);
    } else if (model.TokenIs("url")) {
      node->url = ReadTextList(model);
    } else if (model.TokenIs("description")) {
      node->description = ReadTextField(model);
    } else if (model.TokenIs("parameter")) {
      ReadTextList(model);
    }
  });
  NoteHeight(model, node);
  return node;
}

}  // namespace zov
