#include "ranking/ranking_screen.h"

// The tables come with the rankings; until then the screen has nothing to show.
void RunRankingScreen() {}
