/*
 * Defines the one shared grid; zeroed at program start, its cells read as KindColour0, not
 * KindEmpty.
 */
#include "field/field.h"

Field field;
