#pragma once

#include <string>

namespace engine {
class Sprite;
}
namespace kesh {
struct SkillInfo;
}

// What the hero's forms need to know of a skill. A base id is a skill's kind × 100, without a level.

inline constexpr char kEmptySkillFrame[] = "ui_skill_back";

/// The frame of a skill's icon, which all its levels share.
std::string skillFrameName(int skillId);
/// Leaves the picture as it is for an id that has no icon, such as 0 for no skill.
void showSkillIcon(engine::Sprite& icon, int skillId);

/// Null for an id that has no row.
const kesh::SkillInfo* skillRow(int skillId);

/// How far the own hero has come in one of the twelve active skills.
int learnedLevel(int baseId);
int trainedExperience(int baseId);

/// The hero level at which a skill can first be used.
int unlockLevel(int baseId);
bool isSkillLocked(int baseId);
