/*
 * Returns currentNumber for number rows, currentLevel for level rows.
 */
#include "core/ItemAbstract.h"

int ItemAbstract::getCurrent() const { return typeShow != 0 ? currentNumber : currentLevel; }
