#include "input/input.h"

CInput* inputState = nullptr;
