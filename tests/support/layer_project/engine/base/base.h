/*
 * Declares the lowest layer's function without including any other layer.
 */
#pragma once

int Base();
