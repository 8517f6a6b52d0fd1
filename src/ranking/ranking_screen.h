#pragma once
// The ranking screen: the score and time tables on two sliding pages.

// Runs the ranking screen from the title screen until the player leaves it.
void RunRankingScreen();
