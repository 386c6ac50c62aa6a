#include "kesh/data/BaseCSV.h"

#include <gmock/gmock.h>

#include "Utils/codec/TableCipher.h"
#include "support/EngineTest.h"

namespace kesh {
namespace {

using Reader = support::EngineTest;

/// Keeps the columns "a" and "b" of every row as "a|b;".
class TwoColumns : public BaseCSV {
 public:
  using BaseCSV::readFromWritable;
  std::string rows;

 private:
  void onLoadEnd() override {
    for (int row = 1; row < getHeight(); ++row) rows.append(get("a", row)).append("|").append(get("b", row)) += ';';
  }
  void onRelease() override { rows.clear(); }
};

TEST_F(Reader, CutsLinesAndCellsWithoutQuotingOrTrimming) {
  const std::pair<const char*, const char*> cases[] = {
      {"a,b\n1,2", "1|2;"},
      {"b,a\r\n1,2\r3,4\r\n", "2|1;4|3;"},
      {"a,b\n1,2\n\n3,4", "1|2;"},
      {"a,b\n1,2\n\r3,4", "1|2;"},
      {"a,x,b\n,,\" 2\n3", "|\" 2;3|;"},
      {"a, b,a\n1,2,3", "1|;"},
      {"\na", "|;"},
      {"", ""},
  };
  TwoColumns table;
  for (const auto& [text, rows] : cases) {
    EXPECT_TRUE(table.reloadFromMem(text, false));
    EXPECT_EQ(table.rows, rows) << text;
  }
  EXPECT_EQ(table.getHeight(), 1);
  EXPECT_THAT(complaints, testing::IsEmpty());
}

TEST_F(Reader, ReportsSurplusCellsAndKeepsNoneAfterLoading) {
  TwoColumns table;
  table.reloadFromMem("a,b\n1,2,3,4\n5,6", false);
  EXPECT_EQ(table.rows, "1|2;5|6;");
  EXPECT_THAT(complaints, testing::ElementsAre(testing::HasSubstr("BaseCSV.cpp, reloadFromMem, line"),
                                               testing::HasSubstr("reloadFromMem")));
  EXPECT_EQ(table.getHeight(), 3);
  EXPECT_EQ(table.get("a", 1), "");
}

TEST_F(Reader, ReadsOneFolderOnlyAndKeepsItsRowsWhenThatFails) {
  content.write("t.cfg", encryptData("a,b\nasset,1\n"));
  writable.write("t.csv", "a,b\nsaved,2");
  writable.write("broken.cfg", "a,b\nnot,enciphered");
  TwoColumns table;
  EXPECT_TRUE(table.load("t.cfg"));
  EXPECT_FALSE(table.load("t.csv"));

  table.readFromWritable = true;
  EXPECT_FALSE(table.load("t.cfg"));
  EXPECT_FALSE(table.load("broken.cfg"));
  EXPECT_EQ(table.rows, "asset|1;");
  EXPECT_TRUE(table.load("t.csv"));
  EXPECT_EQ(table.rows, "saved|2;");
}

}  // namespace
}  // namespace kesh
