// Secure map saves held in script buffers: ds_map_secure_save_buffer and
// ds_map_secure_load_buffer.
#pragma once

void SecureMapBuffer_RegisterBuiltins();
