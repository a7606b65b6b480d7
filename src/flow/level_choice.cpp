#include "flow/level_choice.h"

namespace snake {
namespace {
constexpr int kFirstRandomTemplate = 3;
constexpr int kMaxDraws = 10;

// With three or fewer templates the random range from 3 is empty: the draw falls back to the last
// template, so the index stays inside the list.
int DrawTemplate(int listLength, const std::function<int(int, int)>& draw) {
  if (listLength <= kFirstRandomTemplate) return listLength - 1;
  return draw(kFirstRandomTemplate, listLength);
}
}  // namespace

int ChooseNextTemplate(int level, int listLength, int lastLevel, int preLastLevel,
                       const std::function<int(int, int)>& draw) {
  if (level < listLength) return level;
  int choice = DrawTemplate(listLength, draw);
  for (int i = 1; i < kMaxDraws && (choice == lastLevel || choice == preLastLevel); ++i)
    choice = DrawTemplate(listLength, draw);
  return choice;
}

int TemplateIndexToLoad(int l, int& curLevel, int listLength, const std::function<int(int, int)>& draw) {
  if (listLength <= 0) return -1;
  if (l >= 0 && l < listLength) return l;
  if (curLevel >= listLength || curLevel < 0) curLevel = DrawTemplate(listLength, draw);
  return curLevel;
}

}  // namespace snake
