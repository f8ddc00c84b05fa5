// The program's input/output provider (engine/code/io_provider.h): the
// buffer table, the asynchronous requests' id counter and the temporary
// folder. Io_InstallProvider installs it at start-up (Runner_Init).
#pragma once

class IIoProvider;

IIoProvider& Io_EngineProvider();
void Io_InstallProvider();
