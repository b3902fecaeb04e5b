// EDF and BDF recordings are opened from wherever the user keeps them; the header sizes every
// allocation. Each input is read as both.
#include "BdfReader.h"
#include "EdfReader.h"
#include "fuzzsupport.h"

namespace {

template <class Reader>
void readAs(const QString &name, const QByteArray &content)
{
    fuzzsupport::putFile(name, content);
    Reader reader;
    // Whatever was read has one value list per declared signal.
    if (reader.open(name) && reader.values.size() != reader.header.signalDefinitions.size())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::enterScratchDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content = fuzzsupport::bytes(data, size);
    readAs<EdfReader>(QStringLiteral("input.edf"), content);
    readAs<BdfReader>(QStringLiteral("input.bdf"), content);
    return 0;
}
