// A ".schm" file is imported from wherever the user points the settings window.
#include "fuzzsupport.h"
#include "programconfig.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::enterScratchDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::putFile(QStringLiteral("import.schm"), fuzzsupport::bytes(data, size));
    WorkScheme scheme;
    // A refused file leaves the scheme as it was.
    if (!scheme.readFromFile(QStringLiteral("import.schm")) && scheme != WorkScheme())
        __builtin_trap();
    return 0;
}
