/*
 * Feeds small tables, texts and layouts to the content builder and compares its output, or the
 * file and line that its errors name. The fixture's helpers write the given text into a temporary
 * folder and read it back from there, so that errors carry real file names. Each test covers one
 * kind of source, with the mistakes in lists of input and expected message.
 */
#include <gmock/gmock.h>

#include "builder/layouts/LayoutWriter.h"
#include "builder/tables/CampaignMap.h"
#include "builder/tables/Table.h"
#include "builder/tables/TextSource.h"
#include "support/TempDir.h"

namespace content {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class Sources : public testing::Test {
 protected:
  // The schema lists the columns in output order, "Speed=9" giving a default; its name also
  // becomes the file's name, which the errors repeat.
  Csv table(const std::string& text, const TableSchema& schema = {"t", "ID Cost Speed=9", "Name"}) {
    folder.write(std::string(schema.name) + ".csv", text);
    return readTable(folder.path(), schema);
  }

  /// Compiles the last layout of a text, against one frame, one text and a kit of one component.
  std::string layout(const std::string& text) {
    folder.write("kit.layout", "component picture of=coin\n  node\n    sprite frame={of}\n    children\n    node z=9");
    folder.write("f.layout", text);
    LayoutResources resources{{{"coin", "hud"}}, {}, {}};
    resources.texts.add({}, {"greeting", "Hi\\n<you>", {}});
    LayoutExpander expander;
    // The kit is learned before the layout that uses its component.
    expander.learn(readLines(folder.path() / "kit.layout"));
    const std::vector<Line> lines = readLines(folder.path() / "f.layout");
    expander.learn(lines);
    // Only the last top-level entry is compiled, so a text may define styles and components above
    // it.
    return compileLayout(lines.back(), expander, resources);
  }

  support::TempDir folder;
};

TEST_F(Sources, ATableGetsAllItsColumnsAndRepeatsCellsWithinAKind) {
  // 10102 is the next level of the same kind and takes over cost and name; 10201 starts a new
  // kind, so its cost falls to 0 and its name stays empty. Speed, absent from the input, gets its
  // default.
  EXPECT_EQ(toText(table("Name,ID,Cost\nCannon,10101,5\n,10102,\n,10201,")),
            "ID,Cost,Speed,Name\n10101,5,9,Cannon\n10102,5,9,Cannon\n10201,0,9,\n");
}

TEST_F(Sources, AMistakeInATableNamesItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"ID,Cots\n10101,1", "t.csv:1: error: unknown column \"Cots\""},
      {"ID\n10101\n10103", "t.csv:3: error: gap in levels"},
      {"ID\n10102", "t.csv:2: error: gap in levels"},
      {"ID\n10101\n10101", "t.csv:3: error: repeats 10101"},
      {"ID,Cost\n10101,5k", "t.csv:2: error: \"Cost\" needs a whole number"},
      {"ID,Name\n10101,a,b", "t.csv:2: error"},
  };
  for (const auto& mistake : cases) {
    EXPECT_THAT([&] { table(mistake.first); }, ThrowsMessage<SourceError>(HasSubstr(mistake.second)));
  }
}

TEST_F(Sources, TheMapPlacesExactlyTheStagesOfTheTable) {
  const Csv stages = table("stageid\n0\n1000", {"pve", "stageid", "", TableSchema::kAnyKeys});
  const auto map = [&](const std::string& rows) {
    return campaignMap(table("stageid,x,y\n" + rows, {"map", "stageid x y", "", TableSchema::kAnyKeys}), stages);
  };
  const std::string bytes = map("0,1,2\n1000,300,4");
  ASSERT_EQ(bytes.size(), 44U);
  // Numbers are four bytes, high byte first: 3 E8 is 1000 and 1 2C is 300. The length is given
  // because the literal is full of zero bytes.
  EXPECT_EQ(bytes.substr(24), std::string("\0\0\0\0\0\0\3\xE8\0\0\1\x2C\0\0\0\4\0\0\0\1", 20));
  // A stage without a place is blamed on its row in the stage table, a place without a stage on
  // its row in the map.
  EXPECT_THAT([&] { map("0,1,2"); }, ThrowsMessage<SourceError>(HasSubstr("pve.csv:3")));
  EXPECT_THAT([&] { map("0,1,2\n7,3,4"); }, ThrowsMessage<SourceError>(HasSubstr("map.csv:3")));
}

TEST_F(Sources, TextsMergeInOrderAndNestUntilTheirFileEnds) {
  folder.write("a.txt", "# note\nsum = 1 + 1 = <2>\n[names]\nz = last\na = first");
  // The [names] section ended with a.txt, so "padded" lands at the top level. The first "sum"
  // keeps its place and value, quotes preserve outer spaces, and z stays ahead of a as written.
  folder.write("b.txt", "padded = \" x \"\nsum = another");
  EXPECT_THAT(TextSource::readFolder(folder.path()).toPropertyList(),
              HasSubstr("<key>sum</key><string>1 + 1 = &lt;2&gt;</string>\n<key>padded</key><string> x </string>\n"
                        "<key>names</key><dict>\n<key>z</key><string>last</string>\n<key>a</key>"));
  folder.write("c.txt", "\nno equals sign");
  EXPECT_THAT([&] { TextSource::readFolder(folder.path()); }, ThrowsMessage<SourceError>(HasSubstr("c.txt:2: error")));
}

TEST_F(Sources, ALayoutExpandsStylesComponentsRepeatsAndTimelines) {
  // An empty "tag=" drops the tag that the style sets, and the label takes the place of "children"
  // in the component, ahead of its last node. "if" drops Slot0. For i=1 the position is (1 - 2) *
  // 15 = -15 and 10 * sin(30) = 5, for i=2 it is 0 and 10 * sin(90) = 10, so angles are in
  // degrees.
  EXPECT_EQ(layout(R"(style hint font=plain size=12 color=#102030 tag=4
layout f box=200,100  # a comment
  picture Purse tag=1
    label.hint text=@greeting tag=
  repeat i=0..2
    node Slot{i} if={i} at=50%+{(i - 2) * 15},{10 * sin(30 * i + 30 * (i - 1))}
  timeline pop autoplay
    track Purse scale 0=0.5 0.25=1:back)"),
            R"(<layout autoplay="pop">
  <sheet frames="Images/hud.plist" image="Images/hud.png"/>
  <layer h="100" w="200">
    <node member="Purse" tag="1">
      <sprite frame="coin.png"/>
      <label color="#102030" size="12" text="Hi&#10;&lt;you&gt;" font="Font/tbFont_s_small.fnt"/>
      <node z="9"/>
    </node>
    <node member="Slot1" x="50%-15" y="5"/>
    <node member="Slot2" x="50%+0" y="10"/>
  </layer>
  <timeline duration="0.250000" name="pop">
    <track node="Purse" property="scale">
      <key time="0" value="0.5"/>
      <key time="0.25" value="1" ease="back"/>
    </track>
  </timeline>
</layout>
)");
}

TEST_F(Sources, AMistakeInALayoutNamesItsLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"  sprite frame=cion", "2: error: unknown frame \"cion\""},
      {"  picture of=cion", "2: error: unknown frame \"cion\""},
      {"  label.hnit", "2: error: unknown style \"hnit\""},
      {"  label text=@absent", "2: error: unknown text key \"absent\""},
      {"  label font=comic", "2: error: unknown font"},
      {"  node\n    sprite wrap=3", "3: error: unknown attribute \"wrap\""},
      {"  spirte", "2: error: unknown element"},
      {"  node at=50%+,3", "2: error: \"50%+\" is no value for \"x\""},
      {"  node x={j+1}", "2: error: \"j\" is neither"},
      {"  label text=\"open", "2: error: a quote"},
      {"   node", "2: error: indent"},
      {"  timeline t\n    track Ghost scale 0=1", "3: error: unknown node \"Ghost\""},
      {"component loop\n  loop\nlayout g\n  loop", "3: error: \"loop\" contains itself"},
  };
  for (const auto& mistake : cases) {
    EXPECT_THAT([&] { layout(std::string("layout f\n") + mistake.first); },
                ThrowsMessage<SourceError>(HasSubstr(std::string("f.layout:") + mistake.second)));
  }
}

}  // namespace
}  // namespace content
