// Checks of level sources that the compiler relies on: closed rooms, one start, doors and
// entrances where the compiler can join levels, fridges that can be reached, enough fridges.
#pragma once

#include <vector>

#include "Diagnostics.h"
#include "LevelSource.h"

class CLevelChecker {
public:
    // Role of a level in the game being built.
    struct SPlace {
        bool first;   // the game starts here: the player start '@' (or the entrance) is used
        bool last;    // no level follows: a door here leads nowhere
    };
    static void checkSource(const CLevelSource& src, SPlace place, CDiagnostics& diag);
    // All levels of one game, in order.
    static void checkPack(const std::vector<CLevelSource>& pack, CDiagnostics& diag);
};
