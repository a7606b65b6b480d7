// Which template the coming level uses. While the level number is below the length of the set, the
// templates are played in order; past it, a random template from index 3 on, redrawn (at most ten
// draws in all) while it repeats one of the last two choices. The first three templates are thus
// played only once, in order.
#pragma once

#include <functional>

namespace snake {

// `draw(a, b)` returns an integer in [a, b) (a when b <= a).
int ChooseNextTemplate(int level, int listLength, int lastLevel, int preLastLevel,
                       const std::function<int(int, int)>& draw);

// The template index to load for template choice `curLevel` at index l = Level - 1: the fixed entry
// l while it exists, else entry curLevel, redrawn from [3, n) when curLevel is out of range. An
// empty list has no template (-1).
int TemplateIndexToLoad(int l, int& curLevel, int listLength, const std::function<int(int, int)>& draw);

}  // namespace snake
