/*
 * Checks an image provider that serves pictures from a public list, with the request id used as
 * the position in it. Most tests call requestImage directly after filling the list; the last one
 * goes through a QML engine, so that the address, the lookup and the loading status are covered
 * together. Each test makes its own provider, so changes to one list do not reach another test.
 */
#include "contactsimageprovider.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

namespace {

// Three pictures told apart by size and colour.
QList<QImage> threePictures()
{
    QList<QImage> images;
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 3; ++i) {
        // The sizes are 10x20, 11x21 and 12x22, so a size alone tells which picture was served.
        // The pixels are uninitialised until the fill.
        QImage image(10 + i, 20 + i, QImage::Format_ARGB32);
        image.fill(colours[i]);
        images << image;
    }
    return images;
}

} // namespace

class TestContactsImageProvider : public QObject
{
    Q_OBJECT

private slots:
    void startsEmpty();
    void servesByIndex_data();
    void servesByIndex();
    void leavesSizeArgumentsAlone();
    void servedCopyIsIndependent();
    void servesQmlImages();
};

void TestContactsImageProvider::startsEmpty()
{
    ContactsImageProvider provider(QQmlImageProviderBase::Image);
    QCOMPARE(provider.imageType(), QQmlImageProviderBase::Image);
    QVERIFY(provider.images.isEmpty());
    // With an empty list even position 0 is past the end, and a null size pointer must be
    // accepted.
    QVERIFY(provider.requestImage("0", nullptr, QSize()).isNull());
}

void TestContactsImageProvider::servesByIndex_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("expected"); // position of the picture served, -1 for a null image

    QTest::newRow("first") << "0" << 0;
    QTest::newRow("last") << "2" << 2;
    QTest::newRow("one past the end") << "3" << -1;
    QTest::newRow("far past the end") << "100000" << -1;
    // This parses as a number and is then out of range, so it gives a null image, unlike the rows
    // below, where parsing fails.
    QTest::newRow("negative") << "-1" << -1;
    // Text that is no decimal int counts as 0, as QString::toInt returns on failure, and so serves
    // the first picture.
    QTest::newRow("not a number") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("not decimal") << "0x1" << 0;
    QTest::newRow("fraction") << "1.5" << 0;
    // 99999999999 exceeds the int limit of 2147483647, so parsing fails and gives 0; 100000 above
    // fits and is merely past the end.
    QTest::newRow("beyond int") << "99999999999" << 0;
}

void TestContactsImageProvider::servesByIndex()
{
    QFETCH(QString, id);
    QFETCH(int, expected);
    ContactsImageProvider provider(QQmlImageProviderBase::Image);
    provider.images = threePictures();
    const QImage image = provider.requestImage(id, nullptr, QSize());
    if (expected < 0)
        QVERIFY(image.isNull());
    else
        QCOMPARE(image, provider.images.at(expected));
}

void TestContactsImageProvider::leavesSizeArgumentsAlone()
{
    ContactsImageProvider provider(QQmlImageProviderBase::Image);
    provider.images = threePictures();
    // Negative values that no picture can have, so that any write to the size would show.
    QSize size(-7, -9);
    const QImage image = provider.requestImage("1", &size, QSize(4, 4));
    // The requested 4x4 is ignored: the picture comes back unscaled at 11x21.
    QCOMPARE(image.size(), QSize(11, 21));
    QCOMPARE(size, QSize(-7, -9));
}

void TestContactsImageProvider::servedCopyIsIndependent()
{
    ContactsImageProvider provider(QQmlImageProviderBase::Image);
    provider.images = threePictures();
    QImage image = provider.requestImage("0", nullptr, QSize());
    // QImage shares its pixels until one copy is changed; the fill detaches this copy and must
    // leave the list's picture red.
    image.fill(Qt::black);
    QCOMPARE(provider.images.at(0).pixelColor(0, 0), QColor(Qt::red));

    // The owner replaces the list; later requests see the new one.
    provider.images = {provider.images.at(2)};
    // The former third picture now sits at position 0, and position 1 is past the end of the
    // shortened list.
    QCOMPARE(provider.requestImage("0", nullptr, QSize()).size(), QSize(12, 22));
    QVERIFY(provider.requestImage("1", nullptr, QSize()).isNull());
}

// Registered with an engine, the provider answers "image://contactsimageprovider/<n>" addresses.
void TestContactsImageProvider::servesQmlImages()
{
    QQmlEngine engine;
    auto *provider = new ContactsImageProvider(QQmlImageProviderBase::Image);
    provider->images = threePictures();
    engine.addImageProvider("contactsimageprovider", provider); // the engine owns it

    // Announced before the component is created, because the warning comes while loading. The test
    // also fails if this message never appears.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("Failed to get image from provider: image://contactsimageprovider/3$"));
    QQmlComponent component(&engine);
    // The aliases lift the inner images' results to the root object, where property() can read
    // them by name.
    component.setData("import QtQuick 2.0\n"
                      "Item {\n"
                      "  property alias found: found.sourceSize\n"
                      "  property alias missing: missing.status\n"
                      "  Image { id: found; source: \"image://contactsimageprovider/2\" }\n"
                      "  Image { id: missing; source: \"image://contactsimageprovider/3\" }\n"
                      "}\n",
                      QUrl());
    QScopedPointer<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    // Polls with the event loop running, since an image may finish loading after create() has
    // returned.
    QTRY_COMPARE(root->property("found").toSize(), QSize(12, 22));
    QTRY_COMPARE(root->property("missing").toInt(), 3); // Image.Error
}

// Qt Quick needs a GUI application object, which the guiless variant of this macro does not
// create.
QTEST_MAIN(TestContactsImageProvider)
#include "tst_contactsimageprovider.moc"
