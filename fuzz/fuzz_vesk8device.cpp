// The 8-channel headset's stream: time-sync text, header packet, data packets with their annotation.
#include "headsetstream.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const int rates[4] = {250, 500, 1000, 500};
    return headsetstream::run<Vesk8Device>(data, size, rates);
}
