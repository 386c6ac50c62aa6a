/*
 * Loads the built tables, sheets and effects through the game's own managers and asks for every
 * picture, effect and sound that the table rows call for. The fixture's constructor sets up the
 * content once per test, and the helpers derive frame names from a row. Most lookups drop their
 * result: what cannot be found is expected among the complaints, which the building and effect
 * tests require to be empty at their end.
 */
#include <gmock/gmock.h>

#include "helpers/TextHelpers.h"
#include "kesh/battle/SkillMgr.h"
#include "kesh/data/BuildingMgr.h"
#include "kesh/data/CSVMgr.h"
#include "kesh/data/PersonMgr.h"
#include "kesh/effects/AniObjMgr.h"
#include "kesh/shell/ImgMgr.h"
#include "support/EngineTest.h"

namespace kesh {
namespace {

using ::testing::IsEmpty;

/// The built tables and the sheets that the game loads at its start.
class SampleArt : public support::EngineTest {
 protected:
  SampleArt() {
    // Has to come first, as the reads and loads below resolve their names against this path.
    engine::files().setContentPath(TOVRA_CONTENT_DIR);
    for (const char* name : {"build.cfg", "player.cfg", "heroskill.cfg"})
      CSVMgr::save(name, engine::files().read(name).value());
    images.load("imgmgr.csv");
    AniObjMgr::getSingleton()->load("aniobj.csv");
    for (const char* sheet : {"game_ui", "building001", "building002", "building003", "building004", "person004",
                              "scenemov001", "scenemov002", "barrack", "clan_icon"}) {
      images.addSpriteFrames(sheet);
    }
  }

  void expectFrames(const std::string& prefix, int count) {
    // Asks for prefix0 up to count - 1; a count of 0 asks for nothing.
    for (int i = 0; i < count; ++i) images.getFrame(prefix + std::to_string(i));
  }

  void expectPictures(const BuildingInfo& row) {
    const std::string& name = row.ResName;
    const bool isSingle = row.BuildingType == BUILDINGTYPE_TRAP || row.BuildingType == BUILDINGTYPE_NORMALEX;
    // Traps and NORMALEX buildings have one picture under the bare name, walls begin at "_1_2",
    // and the rest use "_2".
    const engine::SpriteFrame* body = images.getFrame(name + (isSingle ? "" : isWall(row.ID) ? "_1_2" : "_2"));
    if (body) {
      // A footprint is 56 pixels wide per tile, so a row of width 3 needs a body 168 wide.
      EXPECT_EQ(body->getOriginalSize().width, row.width * 56) << name << " was drawn for another footprint";
    }
    if (levelOf(row.ID) == 1) images.getFrame(name);
    if (isWall(row.ID)) {
      for (const char* joint : {"_2_2", "_3_2"}) images.getFrame(name + joint);
    }
    // Storages have four frames, "_2_0" to "_2_3"; others have seven for each of cannonframenums,
    // which is none when that is 0.
    expectFrames(name + "_2_", row.BuildingType == BUILDINGTYPE_STORAGE ? 4 : 7 * row.cannonframenums);
    expectFrames(name + "_3_", row.BuildingType == BUILDINGTYPE_MORTAR      ? 4
                               : row.BuildingType == BUILDINGTYPE_RESOURCE2 ? 6
                                                                            : 0);
    expectFrames(name + "_4_", row.frameNums);
  }

  void expectEffect(const std::string& name) {
    // An empty name means that the row has no effect, and passes without playing.
    EXPECT_TRUE(name.empty() || AniObjMgr::getSingleton()->playOnce(scene, name)) << name;
  }

  ImgMgr& images = *ImgMgr::getSingleton();
};

TEST_F(SampleArt, FitsItsTextureBudget) { EXPECT_LE(engine::Texture::totalBytes(), 64 << 20); }

TEST_F(SampleArt, ShowsEveryBuildingAtEveryLevel) {
  int rows = 0;
  for (int id = 0; id < 100000; ++id) {
    if (const BuildingInfo* row = BuildingMgr::getSingleton()->getBuildingInfo(id)) {
      expectPictures(*row);
      ++rows;
    }
  }
  // Guards against a table that failed to load, with which the loop would check nothing and pass.
  EXPECT_GT(rows, 100);
  EXPECT_THAT(complaints, IsEmpty());
}

TEST_F(SampleArt, HasJustTheFramesAndSoundsThatEachUnitsRowCallsFor) {
  std::vector<int> kinds = {TROOP_VILLAGER, TROOP_HERO};
  for (int i = 0; i < kTroopKindCount; ++i) kinds.push_back(kFirstTroopKind + i);
  for (const int kind : kinds) {
    const SoldierInfo& row = *PersonMgr::getSingleton()->getSoldierInfo(makeId(kind, 1));
    images.addSpriteFrames(row.res[0]);
    int count = 0;
    // Each animation is drawn once per direction: frames of 6 and 4 with dir 3 make 30, so "_030"
    // must exist and "_031" must not.
    for (const int frames : row.frames) count += frames * row.dir;
    EXPECT_TRUE(images.findFrame(formatString("%s_%03d", row.ResID.c_str(), count))) << row.Name;
    EXPECT_FALSE(images.findFrame(formatString("%s_%03d", row.ResID.c_str(), count + 1))) << row.Name;
    expectEffect(row.res[2]);
    for (const char* moment : {"deploy", "attack", "death"}) {
      const std::string file = formatString("Sound/player_%s_%d.m4a", moment, kind == TROOP_HERO ? kind : kind % 100);
      // The files hold RIFF data whatever their extension says; one that cannot be read counts as
      // empty and fails here.
      EXPECT_THAT(engine::files().read(file).value_or(""), ::testing::StartsWith("RIFF")) << file;
    }
  }
}

TEST_F(SampleArt, PlaysEveryEffectOfBothArtSetsAndOfTheSkills) {
  for (const char* name :
       {"attacktarget", "bupgrade", "boom001", "boom002", "boom003", "boom004", "boom_201", "buildingboom001", "jtani4",
        "ptani7", "phani7", "person011_att2", "peff8", "skill6_eff", "talent8"}) {
    expectEffect(name);
  }
  for (int kind = 10001; kind <= 10012; ++kind) {
    const SkillInfo& skill = *SkillMgr::getSingleton()->getNode(makeId(kind, 1));
    expectEffect(skill.att_name);
    expectEffect(skill.eff_name);
  }
  EXPECT_THAT(complaints, IsEmpty());
}

}  // namespace
}  // namespace kesh
