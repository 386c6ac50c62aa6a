#pragma once

/// What must hold before an attack starts. Each opens a message box when it does not.

/// Lists the troops for the battle, and says whether there are any.
bool requireTroops();

/// Whether the player can pay for a search. The box offers the missing gold for gems, and then searches.
bool requireSearchGold();
