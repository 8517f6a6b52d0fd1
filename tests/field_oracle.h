#pragma once
// The field passes, the group fills, the dig and the join masks in their
// first, literal form, kept for the tests alone as the oracle that the
// game's own passes must agree with, cell for cell.

namespace oracle {

void ClearMarks();
void ClearAllMarks();
void MarkDugGroup(int column, int row, int kind);
void SettleGroup(int column, int row, int kind);
void SettleLandedGroup(int column, int row, int kind);
void CountLandedGroup(int column, int row, int kind, int& hasLanded, int& count);
void VanishLandedGroup(int column, int row, int kind);
void MeasureShakingGroup(int column, int row, int kind, int& maxTimer);
void SetGroupShakeTimer(int column, int row, int kind, int value);

void RemoveVanished();
void CheckLandedGroups();
void UpdateSupport();
void UpdateCells();
void DigCell(int column, int row);
void BreakGroup(int column, int row);

void UpdateJoinMasks();

}  // namespace oracle
