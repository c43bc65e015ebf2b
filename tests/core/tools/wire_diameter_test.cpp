/*
 * Drives WireDiameterModel the way its form is used: texts are typed into named boxes, a picture
 * is clicked, and one box is read back. Each case uses a fresh model, so no box carries over, and
 * a box not given keeps its initial text. The second test checks those initial texts and how
 * DecideKey treats a typed character or Enter, given a box's key rules and current text.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/key_rules.h"
#include "tools/wire_diameter.h"

namespace merivant {
namespace {

using Boxes = std::vector<std::pair<std::string_view, std::string_view>>;

TEST(WireDiameter, Conversions) {
  struct Case {
    std::string_view what;
    std::string_view picture;
    Boxes given;
    std::string_view box, expected;
  };
  // The expected results keep the total copper section equal. With counts 1 and 2, a diameter of 1
  // gives 1 / sqrt 2 = .7071. Strands of 1 and 0.8 with counts 1 and 2 give sqrt(1 + 1.28) =
  // 1.50997, written 1.5099, so the texts are cut rather than rounded.
  const Case cases[] = {
      // The first group writes the print form: a leading blank, no 0 before the point.
      {"one into two", "Image1", {{"TxtDm1", "1"}}, "TxtDm2", " .7071"},
      {"two into one", "Image1", {{"TxtGeng1", "2"}, {"TxtDm1", "2"}, {"TxtGeng2", "1"}}, "TxtDm2", " 2.828"},
      {"short result keeps no trailing blank", "Image1", {{"TxtDm1", "2"}, {"TxtGeng2", "1"}}, "TxtDm2", " 2"},
      {"right to left", "Image2", {{"TxtDm2", "0.5"}, {"TxtGeng2", "4"}}, "TxtDm1", " 1"},
      // A conversion that fails part-way leaves every box as it was, uncut.
      {"no right count", "Image1", {{"TxtDm1", "1"}, {"TxtGeng2", "0"}, {"TxtDm2", "1.23456789"}}, "TxtDm2",
       "1.23456789"},
      {"no left count", "Image2", {{"TxtDm2", "1"}, {"TxtGeng1", ""}, {"TxtDm1", "0.7071067"}}, "TxtDm1",
       "0.7071067"},
      {"strands to one", "Image3", {{"TxtDm3", "1"}, {"TxtDm4", "0.8"}}, "Text1", "1.5099"},
      {"no equivalent count", "Image3", {{"TxtDm3", "1"}, {"TxtDm4", "0.8"}, {"Text2", "0"}}, "Text1", ""},
      {"no equivalent count keeps a diameter", "Image3",
       {{"TxtDm3", "1"}, {"TxtDm4", "0.8"}, {"Text2", "0"}, {"Text1", "1.5099"}}, "Text1", "1.5099"},
      {"second group solved", "Image4", {{"Text1", "1.5099"}, {"TxtDm3", "1"}}, "TxtDm4", "0.7999"},
      {"first group solved", "Image4", {{"Text1", "1.5099"}, {"TxtDm4", "0.8"}}, "TxtDm3", "0.9998"},
      {"empty equivalent", "Image4", {{"TxtDm3", "1"}, {"TxtDm4", "7"}}, "TxtDm4", "7"},
      {"empty strands", "Image4", {{"Text1", "1.5"}, {"TxtDm3", "x"}}, "TxtDm3", "x"},
      {"flat wire", "Image6", {{"Text5", "5.6"}, {"Text8", "1.8"}, {"Text3", "2"}}, "Text4", "2.5332"},
      {"no round count", "Image6", {{"Text5", "5.6"}, {"Text8", "1.8"}, {"Text3", "0"}}, "Text4", ""},
      {"flat wire without width", "Image6", {{"Text8", "1.8"}, {"Text4", "3.14159"}}, "Text4", "3.14159"},
      {"no strands to split", "Image4", {{"Text1", "1.5099"}, {"TxtDm3", "1"}, {"TxtGeng4", "0"},
       {"TxtDm4", "0.812345678"}}, "TxtDm4", "0.812345678"},
  };
  for (const Case& c : cases) {
    WireDiameterModel model;
    for (auto [box, text] : c.given) model.SetText(box, std::string(text));
    ASSERT_TRUE(model.ClickPicture(c.picture));
    EXPECT_EQ(model.Text(c.box), c.expected) << c.what;
  }
  WireDiameterModel model;
  // Image5 has no conversion, so ClickPicture reports false.
  EXPECT_FALSE(model.ClickPicture("Image5"));
}

TEST(WireDiameter, InitialTextsAndKeys) {
  WireDiameterModel model;
  const Boxes initial{{"TxtGeng1", "1"}, {"TxtGeng2", "2"}, {"TxtGeng3", "1"}, {"TxtGeng4", "2"},
                      {"Text2", "1"},    {"Text6", "1"},    {"Text3", "1"},    {"TxtDm1", ""},
                      {"Text1", ""},     {"Text4", ""}};
  for (auto [box, text] : initial) EXPECT_EQ(model.Text(box), text) << box;
  // Feeds DecideKey the box's rules, its current text and the typed key, as the form would for one
  // keystroke.
  auto key = [&model](std::string_view box, int typed) {
    return DecideKey(model.FindBox(box)->keys, model.Text(box), typed);
  };
  EXPECT_FALSE(key("TxtGeng1", '.').accept);
  EXPECT_TRUE(key("TxtDm1", '.').accept);
  // Enter moves on only from the same box holding a positive number.
  EXPECT_TRUE(key("TxtGeng1", kKeyEnter).moveOn);
  EXPECT_EQ(model.NextInOrder("TxtGeng1"), "TxtDm1");
  // TxtDm1 starts empty, so Enter stays there, while TxtGeng1, which holds 1, moves on.
  EXPECT_FALSE(key("TxtDm1", kKeyEnter).moveOn);
}

}  // namespace
}  // namespace merivant
