#pragma once
// A fresh design database in a folder of its own for each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "../shell/shell_temp_folder.h"
#include "database/motor_database.h"

namespace merivant::testing {

class DatabaseTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    path_ = DatabasePathIn(dir_.string());
    ASSERT_TRUE(CreateEmptyDatabase(path_));
    db.SetBusyTimeout(0);
  }

  void Open() { ASSERT_TRUE(db.Open(path_)) << db.Path(); }

  // Stores one record per row of (column, text) pairs, numbered 1, 2, ...
  // after the records already there.
  void Add(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    ASSERT_TRUE(db.AddNew());
    db.SetValue("编号", std::to_string(db.RecordCount() + 1));
    for (const auto& [column, text] : pairs) db.SetValue(column, text);
    ASSERT_TRUE(db.StoreCurrent());
  }
  void AddNumbered(int count) {
    for (int i = 0; i < count; ++i) Add({});
  }
  std::string Shown(const char* column = "编号") const { return db.Current().Value(column); }

  std::string path_;
  MotorDatabase db;
};

}  // namespace merivant::testing
