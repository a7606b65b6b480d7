/*
 * Checks how the next level template is picked and which one is loaded, without starting a scene.
 * A scripted draw takes the place of the random source, so a case fixes what is drawn and then
 * checks how often the function asked and with which bounds. ChooseNextTemplate is covered first,
 * then TemplateIndexToLoad, which takes the stored choice by reference and may overwrite it.
 */
#include <gtest/gtest.h>

#include <deque>

#include "flow/level_choice.h"

namespace snake {
namespace {

// A draw that replays a fixed list and records what it was asked.
struct ScriptedDraw {
  std::deque<int> values;
  int calls = 0;
  int lastA = 0, lastB = 0;
  int operator()(int a, int b) {
    ++calls;
    lastA = a;
    lastB = b;
    // An exhausted list answers with the lower bound a, so drawing more often than scripted shows
    // up in calls instead of reading an empty deque.
    int v = values.empty() ? a : values.front();
    if (!values.empty()) values.pop_front();
    return v;
  }
};

TEST(LevelChoiceTest, FixedOrderWhileTheLevelIsBelowTheListLength) {
  ScriptedDraw draw;
  auto fn = [&](int a, int b) { return draw(a, b); };
  EXPECT_EQ(ChooseNextTemplate(6, 20, 5, 4, fn), 6) << "level 5 of 20 advances to template choice 6";
  EXPECT_EQ(draw.calls, 0);
}

TEST(LevelChoiceTest, PastTheFixedOrderDrawsFromThreeAvoidingTheLastTwo) {
  struct Case {
    std::deque<int> draws;
    int expected;
    int calls;
  };
  // In the last case the eleventh value, 5, would be fresh, so the expected 7 shows that it is
  // never reached.
  const Case cases[] = {
      {{5}, 5, 1},                                   // first draw is fresh
      {{7, 6, 5}, 5, 3},                             // redraws past LastLevel 7 and PreLastLevel 6
      {{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 5}, 7, 10},    // ten draws at most; the last stands
  };
  for (const auto& c : cases) {
    ScriptedDraw draw{c.draws};
    int got = ChooseNextTemplate(8, 8, 7, 6, [&](int a, int b) { return draw(a, b); });
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(draw.calls, c.calls);
    EXPECT_EQ(draw.lastA, 3);
    EXPECT_EQ(draw.lastB, 8);
  }
}

TEST(LevelChoiceTest, SmallSetsStayInsideTheList) {
  ScriptedDraw draw;
  auto fn = [&](int a, int b) { return draw(a, b); };
  EXPECT_EQ(ChooseNextTemplate(5, 3, 2, 1, fn), 2) << "with three templates the last one is played";
  EXPECT_EQ(ChooseNextTemplate(5, 1, 0, 0, fn), 0);
  EXPECT_EQ(draw.calls, 0);
}

TEST(LevelChoiceTest, TemplateToLoadUsesFixedEntryThenTheChoice) {
  ScriptedDraw draw{{4}};
  auto fn = [&](int a, int b) { return draw(a, b); };
  int cur = 5;
  EXPECT_EQ(TemplateIndexToLoad(4, cur, 20, fn), 4) << "level 5 of 20 loads template 4";
  cur = 9;  // level equal to the list length: the fixed order still holds
  EXPECT_EQ(TemplateIndexToLoad(7, cur, 8, fn), 7);
  EXPECT_EQ(cur, 9);
  cur = 6;
  EXPECT_EQ(TemplateIndexToLoad(10, cur, 8, fn), 6) << "past the list: the stored choice";
  cur = 12;
  // 12 is no index into 8 templates. The one scripted value is still there to be drawn, because
  // the calls before this one must not draw.
  EXPECT_EQ(TemplateIndexToLoad(10, cur, 8, fn), 4) << "a choice outside the list is drawn again";
  EXPECT_EQ(cur, 4);
  EXPECT_EQ(TemplateIndexToLoad(0, cur, 0, fn), -1) << "an empty set has nothing to load";
}

}  // namespace
}  // namespace snake
