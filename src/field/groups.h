#pragma once
// Block groups: same-kind cells joined through side neighbours, and the
// flood fills that the dig, support and match rules run over them.
// Each fill takes the start cell's own kind and a cell inside the field.

// searchMark and settledMark to 0 everywhere; before a dig.
void ClearMarks();

// All three marks to 0 everywhere; before each phase of the support pass.
void ClearAllMarks();

// The dug group starts vanishing (vanishTimer 8, removedByPlayer 1). Falling
// blocks neither join nor connect it.
void MarkDugGroup(int column, int row, int kind);

// A supported group comes to rest: StateStill, shakeTimer 72, settledMark.
void SettleGroup(int column, int row, int kind);

// As SettleGroup, but the members become StateLanded, to be matched again next frame.
void SettleLandedGroup(int column, int row, int kind);

// Counts the members that are not falling into count and sets hasLanded when
// one of them has just landed. The caller zeroes both first.
void CountLandedGroup(int column, int row, int kind, int& hasLanded, int& count);

// A matched group starts vanishing in a chain (vanishTimer 20). A member whose
// animation is well under way (vanishTimer 7 or less) is left alone and stops the fill.
void VanishLandedGroup(int column, int row, int kind);

// Raises maxTimer (set by the caller to the start cell's shakeTimer) to the
// longest shake time of the group and of the shaking blocks carrying it.
void MeasureShakingGroup(int column, int row, int kind, int& maxTimer);

// Every shaking member of the group gets shakeTimer value, so it drops as one.
void SetGroupShakeTimer(int column, int row, int kind, int value);
