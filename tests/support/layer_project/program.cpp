/*
 * Exits with 0 when the layers add up: 1 + 2 == 3.
 */
#include "engine/middle/middle.h"
#include "engine/top/top.h"

int main() { return Middle() + Top() == 3 ? 0 : 1; }
