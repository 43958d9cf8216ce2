#include "viewer/ModelMenu.h"

#include <GL/freeglut.h>

#include <algorithm>

#include "viewer/ModelList.h"

namespace zov {

namespace {

std::vector<int> currentMenus;  // the menus of the last build
std::vector<int> earlierMenus;  // those of the builds before, until they are released

ModelMenuNode PlanRange(int first, int last, int perMenu, std::string (*rangeLabel)(int, int)) {
  ModelMenuNode node;
  const long count = last - first;
  if (count <= perMenu) {
    for (int i = first; i < last; ++i) node.models.push_back(i);
    return node;
  }
  long group = perMenu;
  while ((count + group - 1) / group > perMenu) group *= perMenu;
  for (long start = first; start < last; start += group) {
    const int end = static_cast<int>(std::min<long>(start + group, last));
    ModelMenuNode sub = PlanRange(static_cast<int>(start), end, perMenu, rangeLabel);
    sub.label = rangeLabel(static_cast<int>(start), end - 1);
    node.subs.push_back(std::move(sub));
  }
  return node;
}

// The widest label that keeps a submenu on the screen, on whichever side
// of its parent menu it opens.
int LabelPixels() {
  const int screen = glutGet(GLUT_SCREEN_WIDTH);
  return std::clamp((screen - 200) / 2, 100, kMenuLabelPixels);
}

// As many entries as the screen is high, at most 40: a taller menu cannot
// be opened whole.
int EntriesPerMenu() {
  const int screen = glutGet(GLUT_SCREEN_HEIGHT);
  return std::clamp((screen - 8) / kMenuEntryPixels, 5, kModelsPerMenu);
}

bool Fits(const std::string& label, int pixels) {
  return glutBitmapLength(GLUT_BITMAP_HELVETICA_18, reinterpret_cast<const unsigned char*>(label.c_str())) <= pixels;
}

std::string FileName(const std::string& entry) { return entry.substr(entry.rfind('/') + 1); }

std::string RangeLabel(int first, int last) {
  const auto half = [](const std::string& label) { return Fits(label, LabelPixels() / 2); };
  return MenuLabel(FileName(modelList.entries[first]), half) + " - " +
         MenuLabel(FileName(modelList.entries[last]), half);
}

int BuildMenu(const ModelMenuNode& node, void (*callback)(int)) {
  std::vector<int> subMenus;
  for (const auto& sub : node.subs) subMenus.push_back(BuildMenu(sub, callback));
  const int menu = glutCreateMenu(callback);
  currentMenus.push_back(menu);
  const auto fits = [](const std::string& label) { return Fits(label, LabelPixels()); };
  for (int index : node.models) glutAddMenuEntry(MenuLabel(modelList.entries[index], fits).c_str(), index);
  for (std::size_t i = 0; i < node.subs.size(); ++i) glutAddSubMenu(node.subs[i].label.c_str(), subMenus[i]);
  return menu;
}

}  // namespace

ModelMenuNode PlanModelMenu(int count, int perMenu, std::string (*rangeLabel)(int, int)) {
  return PlanRange(0, count, std::max(perMenu, 2), rangeLabel);
}

// GLUT cannot show a menu without entries (the X server refuses a window of
// no size), so an empty list gets one entry that loads nothing.
int BuildModelMenu(void (*callback)(int)) {
  earlierMenus.insert(earlierMenus.end(), currentMenus.begin(), currentMenus.end());
  currentMenus.clear();
  if (modelList.Count() == 0) {
    const int menu = glutCreateMenu(callback);
    currentMenus.push_back(menu);
    glutAddMenuEntry(kNoModelsLabel, kNoModelValue);
    return menu;
  }
  return BuildMenu(PlanModelMenu(modelList.Count(), EntriesPerMenu(), RangeLabel), callback);
}

void ReleaseEarlierModelMenus() {
  for (int menu : earlierMenus) glutDestroyMenu(menu);
  earlierMenus.clear();
}

}  // namespace zov
