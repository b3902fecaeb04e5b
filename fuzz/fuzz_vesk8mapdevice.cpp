// The map headset's stream: as the 8-channel headset's, with longer packets carrying GSR and PPG.
#include "headsetstream.h"
#include "vesk8mapdevice.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // 1000 samples per second is refused by this headset: the stream then stays at 500.
    static const int rates[4] = {250, 500, 1000, 250};
    return headsetstream::run<Vesk8MapDevice>(data, size, rates, size > 0 ? int((data[0] >> 6) & 1) + 1 : 1);
}
