#include "kesh/data/BaseCSV.h"

#include <gmock/gmock.h>

#include "Utils/codec/TableCipher.h"
#include "engine/app/Director.h"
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
      {"a,x,b\n,,\" 2\n3,,", "|\" 2;3|;"},
      {"a,b\n1,2\n\n3,4,5\n\x01", "1|2;"},
      {"a,b\nZo\xC3\xAB\t\xEF\xBF\xBD,2", "Zo\xC3\xAB\t\xEF\xBF\xBD|2;"},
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

TEST_F(Reader, RefusesATextWhoseRowsDoNotMatchItsHeaderAndKeepsWhatItHad) {
  const char* const cases[] = {
      "a,b\n1,2,3\n5,6",            // a cell more than the header
      "a,b\n1,2\n5",                // a cell less
      "a,b,\n1,2,\n1\n",            // an empty last cell is a cell; a row without it lacks one
      "a,b\n1,\x02\n",              // a control character
      "a,b\n1,\xC3\n",              // a byte that starts a character which never comes
      "a,b\n1,2\n\xFF\xFE,\x80\n",  // bytes that are no UTF-8 at all
  };
  TwoColumns table;
  ASSERT_TRUE(table.reloadFromMem("a,b\nkept,1\n", false));
  for (const char* text : cases) {
    EXPECT_FALSE(table.reloadFromMem(text, false)) << text;
    EXPECT_FALSE(table.reloadFromMem(encryptData(text), true)) << text;
  }
  EXPECT_EQ(table.rows, "kept|1;");
  EXPECT_EQ(table.getHeight(), 2);
  // The cells live only while the rows are copied.
  EXPECT_EQ(table.get("a", 1), "");
  EXPECT_THAT(complaints, testing::IsEmpty());
}

TEST_F(Reader, AnOwnTableWithARowThatDoesNotMatchItsHeaderEndsTheGameNamingIt) {
  content.write("limits.cfg", encryptData("Name,Hut\n1,1\n2,1,7\n"));
  TwoColumns table;
  EXPECT_FALSE(table.load("limits.cfg"));
  EXPECT_EQ(engine::director().fault(), "the content cannot be used: the table limits.cfg is broken");
  EXPECT_THAT(complaints, testing::ElementsAre(testing::HasSubstr("limits.cfg")));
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
