#include "model/key_rules.h"

#include <gtest/gtest.h>

#include <string>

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
    // The rule of every kind decides the numeric kinds as their filters do.
    const KeyDecision byKind = DecideKey(c.kind == Int ? KeyRule::Integer : KeyRule::Decimal, c.text, c.key);
    EXPECT_EQ(byKind.accept, d.accept) << c.text << " key " << c.key;
    EXPECT_EQ(byKind.moveOn, d.moveOn) << c.text << " key " << c.key;
  }
}

TEST(KeyFilter, ASecondPointIsClearedToZero) {
  EXPECT_EQ(DecideDecimalKey("1.5", '.').key, 0);
  EXPECT_EQ(DecideDecimalKey("15", '.').key, '.');
  EXPECT_EQ(DecideIntegerKey("15", '.').key, '.');  // refused, but not cleared
  // As the windows' shared filter asks, by the kind of the box.
  EXPECT_EQ(DecideKey(KeyRule::Decimal, "1.5", '.').key, 0);
  EXPECT_FALSE(DecideKey(KeyRule::Decimal, "1.5", '.').accept);
  EXPECT_EQ(DecideKey(KeyRule::Integer, "15", '.').key, '.');
  EXPECT_FALSE(DecideKey(KeyRule::Integer, "15", '.').accept);
}

// Every kind of control decides through the one rule; the numeric kinds as
// the filters above, the others as the windows' tables say.
TEST(KeyFilter, DecidesEveryKindOfControl) {
  struct KindCase {
    KeyRule keys;
    const char* text;
    int key;
    bool accept;
    bool moveOn;
    bool turnsPage;
  };
  using K = KeyRule;
  const KindCase cases[] = {
      {K::Integer, "4", 13, false, true, false},
      {K::Integer, "4", '.', false, false, false},
      {K::Decimal, "1.5", '.', false, false, false},
      {K::Decimal, "0", 13, false, false, false},
      // the power factor: a fraction turns the page, 1 or more only moves on
      {K::FractionTurnPage, "0.85", 13, false, true, true},
      {K::FractionTurnPage, "1.2", 13, false, true, false},
      {K::FractionTurnPage, "0", 13, false, false, false},
      {K::FractionTurnPage, "0.8", '.', false, false, false},
      {K::FractionTurnPage, "0.8", '5', true, false, false},
      {K::DecimalTurnPage, "4.34", 13, false, true, true},
      {K::DecimalTurnPage, "", 13, false, false, false},
      {K::DecimalTurnPage, "1", 'x', false, false, false},
      // the type designation: Enter always moves on, every other key goes in
      {K::AnyMoveOn, "", 13, false, true, false},
      {K::AnyMoveOn, "Y132", 'x', true, false, false},
      {K::AnyMoveOn, "", 0, true, false, false},
      // the grade list: Enter moves on once a grade is chosen
      {K::Grade, "DR490-50", 13, false, true, false},
      {K::Grade, "", 13, false, false, false},
      {K::Grade, "", 'd', true, false, false},
      // free text and the controls without rules take every key, Enter too
      {K::Free, "5", 13, true, false, false},
      {K::Free, "", '-', true, false, false},
      {K::None, "", 13, true, false, false},
  };
  for (const KindCase& c : cases) {
    const KeyDecision d = DecideKey(c.keys, c.text, c.key);
    SCOPED_TRACE(std::to_string(int(c.keys)) + " '" + c.text + "' key " + std::to_string(c.key));
    EXPECT_EQ(d.accept, c.accept);
    EXPECT_EQ(d.moveOn, c.moveOn);
    EXPECT_EQ(d.turnsPage, c.turnsPage);
  }
  EXPECT_TRUE(FiltersCharacters(K::FractionTurnPage));
  EXPECT_FALSE(FiltersCharacters(K::AnyMoveOn));
  EXPECT_FALSE(FiltersCharacters(K::Free));
}

}  // namespace
}  // namespace merivant
