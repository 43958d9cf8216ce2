// The children field, shared by the readers of every grouping node
// (GroupingReaders.cpp).
#pragma once

#include "reader/Model.h"
#include "scene/GroupingNode.h"

namespace zov {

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
