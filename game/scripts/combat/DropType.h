#pragma once

// What a dropped item gives; files store it by name. HP and AMMO act on the player's health and guns,
// ATT, DEF and SPD are timed buffs, and HEAVEN, REDRING and HOURGLASS are held power-ups used later.
enum class DropType : int
{
    HP = 0,
    ATT = 1,
    DEF = 2,
    SPD = 3,
    AMMO = 4,
    HEAVEN = 5,
    REDRING = 6,
    HOURGLASS = 7,
};
