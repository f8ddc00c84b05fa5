// Program entry: the arguments become the command line of the first pass.
#include <string>

#include "engine/core/process_services.h"
#include "engine/host/entry.h"

int main(int argc, char** argv) {
    Runner_InstallQuitSignals();
    std::string commandLine = Runner_BuildCommandLine(argc, argv);
    return Runner_Main(commandLine.c_str());
}
