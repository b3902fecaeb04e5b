#include "contactsimageprovider.h"

ContactsImageProvider::ContactsImageProvider(ImageType type, Flags flags)
    : QQuickImageProvider(type, flags)
{
}

ContactsImageProvider::~ContactsImageProvider() = default;

QImage ContactsImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // The callers rely on the picture coming back as stored, so neither size argument is honoured.
    Q_UNUSED(size)
    Q_UNUSED(requestedSize)
    const int n = id.toInt();
    if (n < 0 || n >= images.size())
        return QImage();
    return images.at(n);
}
