/*
 * Looks up skill icons, rows and the own hero's progress for the hero forms, by taking a skill id
 * apart into kind and level.
 */
#include "form/HeroSkills.h"

#include "engine/scene/Sprite.h"
#include "helpers/TextHelpers.h"
#include "kesh/battle/SkillMgr.h"
#include "kesh/data/Ids.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/HeroMgr.h"

using namespace kesh;

namespace {

// The first skill kind gets index 0, the next 1. The result indexes the hero's arrays directly, so
// only active skills may be passed.
int indexOf(int baseId) { return kindOf(baseId) - HeroInfo::kFirstSkillKind; }

}  // namespace

std::string skillFrameName(int skillId) { return formatString("ui_skill_%d", kindOf(skillId)); }

void showSkillIcon(engine::Sprite& icon, int skillId) {
  icon.setFrame(ImgMgr::getSingleton()->findFrame(skillFrameName(skillId)));
}

const SkillInfo* skillRow(int skillId) { return SkillMgr::getSingleton()->getNode(skillId); }

int learnedLevel(int baseId) { return HeroMgr::getSingleton()->myHero.bskill[indexOf(baseId)]; }

int trainedExperience(int baseId) { return HeroMgr::getSingleton()->myHero.bskillexp[indexOf(baseId)]; }

int unlockLevel(int baseId) {
  // Base id 500 has its first level at 501.
  const SkillInfo* first = skillRow(baseId + 1);
  return first ? first->needlevel : 0;
}

bool isSkillLocked(int baseId) { return HeroMgr::getSingleton()->getHeroLevel() < unlockLevel(baseId); }
