#pragma once

#include <QImage>
#include <QList>
#include <QQuickImageProvider>

// Hands pictures held in memory to QML by position: "image://<name>/<n>" is picture n of the list.
class ContactsImageProvider : public QQuickImageProvider
{
public:
    ContactsImageProvider(ImageType type, Flags flags = Flags());
    ~ContactsImageProvider() override;

    // An id that is not a decimal number counts as 0; a position outside the list gives a null image.
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // Filled and replaced by the owner, on the GUI thread.
    QList<QImage> images;
};
