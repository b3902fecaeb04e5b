// "1.bin" carries the account and the headset address and is read after every configuration file.
#include "fuzzsupport.h"
#include "programconfig.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::enterScratchDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::putFile(ProgramConfig::companionFileName(), fuzzsupport::bytes(data, size));
    // The account is stored as plain counted text up to version 16 and as base64 after it.
    for (const int version : {16, int(ProgramConfig::CURRENT_VERSION)}) {
        ProgramConfig config;
        config.formatVersion = version;
        config.read1bin();
    }
    return 0;
}
