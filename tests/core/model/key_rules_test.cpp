#include "model/key_rules.h"

#include <gtest/gtest.h>

namespace merivant {
namespace {

enum Kind { Int, Dec };

struct Case {
  Kind kind;
  const char* text;
  int key;
  bool accept;
  bool moveOn;
};

// Text in the box x key x filter -> accepted, focus moves on.
const Case kCases[] = {
    {Int, "", '7', true, false},      {Int, "12", '0', true, false},
    {Int, "12", 8, true, false},      {Int, "12", '.', false, false},
    {Int, "12", '-', false, false},   {Int, "12", '+', false, false},
    {Int, "12", ' ', false, false},   {Int, "12", 'e', false, false},
    {Int, "12", 3, false, false},     {Int, "12", 22, false, false},
    {Int, "12", 24, false, false},    {Int, "12", 0x4E00, false, false},
    {Int, "12", 13, false, true},     {Int, "", 13, false, false},
    {Int, "0", 13, false, false},     {Int, "3abc", 13, false, true},
    {Dec, "", '.', true, false},      {Dec, "1", '.', true, false},
    {Dec, "1.5", '.', false, false},  {Dec, ".", '.', false, false},
    {Dec, "1.5", '2', true, false},   {Dec, "1.5", 8, true, false},
    {Dec, "1.5", '-', false, false},  {Dec, "1.5", 'E', false, false},
    {Dec, "1.5", 22, false, false},   {Dec, "0.5", 13, false, true},
    {Dec, "12", 13, false, true},     {Dec, "", 13, false, false},
    {Dec, "0", 13, false, false},     {Dec, "0.", 13, false, false},
    {Dec, ".", 13, false, false},     {Dec, "0.000", 13, false, false},
    {Dec, "-3", 13, false, false},    {Dec, " 2", 13, false, true},
    {Dec, "1e999", 13, false, false},
};

TEST(KeyFilter, DecidesEveryKeyOfTheTable) {
  for (const Case& c : kCases) {
    const KeyDecision d =
        c.kind == Int ? DecideIntegerKey(c.text, c.key) : DecideDecimalKey(c.text, c.key);
    EXPECT_EQ(d.accept, c.accept) << (c.kind == Int ? "int" : "dec") << " '" << c.text << "' key " << c.key;
    EXPECT_EQ(d.moveOn, c.moveOn) << (c.kind == Int ? "int" : "dec") << " '" << c.text << "' key " << c.key;
  }
}

TEST(KeyFilter, ASecondPointIsClearedToZero) {
  EXPECT_EQ(DecideDecimalKey("1.5", '.').key, 0);
  EXPECT_EQ(DecideDecimalKey("15", '.').key, '.');
  EXPECT_EQ(DecideIntegerKey("15", '.').key, '.');  // refused, but not cleared
}

}  // namespace
}  // namespace merivant
