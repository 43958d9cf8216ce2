// The "Modell laden" submenu, built from the model list: up to 40 models a
// menu (fewer when the screen is too low for 40 entries), further menus of
// ranges of models when the list is longer, labels that keep the menus
// within the screen, and one inactive entry when there is no model.
#pragma once

#include <string>
#include <vector>

namespace zov {

constexpr int kModelsPerMenu = 40;
constexpr int kMenuEntryPixels = 25;  // the height of an entry in GLUT's menu font
constexpr int kMenuLabelPixels = 360;
constexpr const char* kNoModelsLabel = "(keine Modelle gefunden)";
// The value of the inactive entry: the model menu callback passes it over.
constexpr int kNoModelValue = -1;

// One menu of the tree: its entries are models (index into the list) or
// further menus.
struct ModelMenuNode {
  std::string label;               // of the entry that opens this menu
  std::vector<int> models;         // indices, for a menu of models
  std::vector<ModelMenuNode> subs; // for a menu of ranges
};

// Splits `count` models into menus of at most `perMenu` entries: one menu
// of the models when they fit, otherwise menus of ranges (as few levels as
// will do), each range labelled by `rangeLabel` (first, last index).
ModelMenuNode PlanModelMenu(int count, int perMenu, std::string (*rangeLabel)(int first, int last));

// Builds the menus for the current model list with the callback; the GLUT
// id of the top menu.
int BuildModelMenu(void (*callback)(int));
// Destroys the menus of the earlier builds. GLUT takes a destroyed menu out
// of every menu that opens it, so the main menu must open the new one first.
void ReleaseEarlierModelMenus();

}  // namespace zov
