/*
 * Declares the middle layer's function; callers see no lower-layer header.
 */
#pragma once

int Middle();
