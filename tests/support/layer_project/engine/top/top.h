/*
 * Declares the top layer's function, which middle.cpp includes under LAYER_UPWARD.
 */
#pragma once

int Top();
