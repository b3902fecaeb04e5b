// The filter reads a recording through the EDF or BDF reader and writes a copy from what it read: each
// input goes through both, with a filter that hands every value back unchanged.
#include "eegfilefilter.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::enterScratchDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content = fuzzsupport::bytes(data, size);
    for (const QString &name : {QStringLiteral("input.edf"), QStringLiteral("input.bdf")}) {
        fuzzsupport::putFile(name, content);
        QFile::remove(EegFileFilter::filteredPath(name));
        EegFileFilter filter;
        filter.fileFiltering(name, 0, 0, [](QList<QList<double> > values, int, int) { return values; });
    }
    return 0;
}
