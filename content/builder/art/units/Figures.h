#pragma once

#include "builder/art/units/Rig.h"

/// Everyone who walks or flies. Each is modelled facing along x, at one moment of an action.
namespace content::art {

using Figure = void (*)(Spot ground, Moment moment);

void squire(Spot ground, Moment moment);
void ranger(Spot ground, Moment moment);
void pickpaw(Spot ground, Moment moment);
void mossback(Spot ground, Moment moment);
void kegling(Spot ground, Moment moment);
void skybarge(Spot ground, Moment moment);
void emberWitch(Spot ground, Moment moment);
void glowmoth(Spot ground, Moment moment);
void sunhawk(Spot ground, Moment moment);
void irontusk(Spot ground, Moment moment);
void warden(Spot ground, Moment moment);
void wardeness(Spot ground, Moment moment);
void villager(Spot ground, Moment moment);
void raider(Spot ground, Moment moment);

}  // namespace content::art
