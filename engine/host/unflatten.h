// Start-up unflattening of file names: a file named "a@b@c.png" in the current
// directory becomes a/b/c.png, creating the folders a and a/b.
#pragma once

// Processes every eligible file of the current directory; returns how many
// were moved. Skipped: directories, hidden names (leading '.'), anything but
// regular files, files without owner write permission, names over 2047
// bytes, names whose result would leave the current directory (empty, "." or
// ".." components), and files whose target already exists.
int Runner_UnflattenFileNames();

// The target of a flattened name ('@' -> '/'), or false when the name holds no
// '@' or its result would not stay inside the current directory.
bool Runner_UnflattenedName(const char* name, char* out, int outSize);
