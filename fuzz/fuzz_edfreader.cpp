// An EDF recording is opened from wherever the user keeps it; its header sizes every allocation.
#include "EdfReader.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::enterScratchDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::putFile(QStringLiteral("input.edf"), fuzzsupport::bytes(data, size));
    EdfReader reader;
    // Whatever was read has one value list per declared signal.
    if (reader.open(QStringLiteral("input.edf")) && reader.values.size() != reader.header.signalDefinitions.size())
        __builtin_trap();
    return 0;
}
