// Registration of the GIF recording builtins.
#pragma once

void Gif_RegisterBuiltins();
