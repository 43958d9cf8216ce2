// The children field, shared by the readers of every grouping node
// (GroupingReaders.cpp).
#pragma once

#include <functional>

#include "reader/Model.h"
#include "reader/NodeTable.h"
#include "reader/ProtoTable.h"
#include "scene/GroupingNode.h"

namespace zov {

// Puts a node of a list into `parent` (the roots when it is null) at
// `level` + 1: a shared one only where its levels fit the grouping depth,
// any only within the drawing budget. False when it is left out.
bool PlaceInList(Model& model, GroupingNode* parent, Node* node, bool isUse, int level);

// Receives the nodes of a list: `isUse` for a node a USE names or one a
// body places again; `entry` for one a body's "IS name" names.
using TakeListNode = std::function<void(Node* node, bool isUse, ValueNode* entry)>;
// Reads a node list value ("[ ... ]" or one entry without brackets) whose
// entries stand at `level` + 1 and play `role`; with `firstRead` its first
// token is the current one.
void ReadNodeList(Model& model, int level, NodeRole role, bool firstRead, const TakeListNode& take);

// Reads the value of a "children" field (or a field that holds children by
// another name) of a node at `level` into `parent`.
void ReadChildren(Model& model, int level, GroupingNode* parent);
// Notes the grouping levels a node spans, once its children are read, so
// that a USE of it deeper down is held to the grouping depth, and the shapes
// it draws, so that a USE of it is held to the drawing budget.
void NoteHeight(Model& model, const GroupingNode* node);
// Reads the rest of the current file as a children list without brackets
// into `parent` (the roots when it is null), as the top level is read.
void ReadFileContent(Model& model, GroupingNode* parent, int level);

}  // namespace zov
