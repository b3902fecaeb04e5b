// "config.cfg" is read at every start from a file anyone with access to the folder may have damaged.
#include "fuzzsupport.h"
#include "programconfig.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::enterScratchDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // No companion here, so that what is read comes from these bytes alone.
    QFile::remove(ProgramConfig::companionFileName());
    fuzzsupport::putFile(QStringLiteral("config.cfg"), fuzzsupport::bytes(data, size));
    ProgramConfig config;
    const bool read = config.readFile(QStringLiteral("config.cfg"));
    // A refused file leaves every setting as it was.
    if (!read && config != ProgramConfig())
        __builtin_trap();
    config.getCurrentScheme();
    return 0;
}
