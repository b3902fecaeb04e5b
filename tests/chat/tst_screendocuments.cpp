// Every screen document the chat program can load comes from its resources, loads without a QML
// error, offers the signals the hub connects and takes every styling call its screen is sent.
#include "applicationfonts.h"
#include "graphicalparamsupdater.h"
#include "qmlmessageguard.h"

#include <QFontDatabase>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

Q_DECLARE_METATYPE(QList<int>)

class TestScreenDocuments : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_guard.reset(new QmlMessageGuard); }
    void cleanup();

    void loads_data();
    void loads();
    void fontsInResources();

private:
    QScopedPointer<QmlMessageGuard> m_guard;
};

void TestScreenDocuments::cleanup()
{
    const QString report = m_guard->takeReport();
    m_guard.reset();
    QVERIFY2(report.isEmpty(), qPrintable(report));
}

void TestScreenDocuments::loads_data()
{
    // Each document with the screen ids whose styling it receives (mode 1 for the note keyboard).
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("noteKeyboard");
    const QList<QPair<const char *, QList<int>>> table{
        {"chatwindow.qml", {0, 20}}, {"startwindow.qml", {1}}, {"mainwindow.qml", {2}},
        {"contactswindow.qml", {3, 10}}, {"viewmessageswindow.qml", {4, 11}}, {"threekeybchatwindow.qml", {5}},
        {"chatpiewindow.qml", {7}}, {"customscreendesigner.qml", {12}}, {"browserwindow.qml", {}},
        {"bodyschemewindow.qml", {16}}, {"bodyschemepartedwindow.qml", {17}}, {"blockedwindow.qml", {18}},
        {"noteswindow.qml", {19}}, {"memorygamewindow.qml", {21}}, {"memoryresultwindow.qml", {22}},
        {"memorygamestartwindow.qml", {23}}};
    for (const auto &entry : table)
        QTest::newRow(entry.first) << QString::fromLatin1(entry.first) << entry.second
                                   << (QByteArray(entry.first) == "chatwindow.qml");
}

void TestScreenDocuments::loads()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, ids);
    QFETCH(bool, noteKeyboard);
    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl("qrc:/QML/" + name));
    QScopedPointer<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *item = qobject_cast<QQuickItem *>(root.data());
    QVERIFY(item);
    const QMetaObject *meta = root->metaObject();
    for (const char *signal : {"buttonClicked(int)", "keyClicked(int)", "keyReleaseClicked(int)",
                               "newsListScrolled(int)", "exitApplication()"})
        QVERIFY2(meta->indexOfSignal(signal) >= 0, signal);
    QVERIFY(QMetaObject::invokeMethod(root.data(), "init"));

    // Every styling call finds its function: a missing one would show as the toolkit's warning.
    // The sector keyboard (7) and the memory start screen (23) are styled by name, not by id.
    WorkScheme scheme;
    for (const int id : ids) {
        if (id == PROCEED_ID_CHAT_PIE_LOADING)
            GraphicalParamsUpdater::chatPieWin(scheme, item);
        else if (id == PROCEED_ID_MEMORY_GAME_START)
            GraphicalParamsUpdater::startWin(scheme, item);
        else
            GraphicalParamsUpdater::updateWin(scheme, item, ProceedId(id));
    }
    if (noteKeyboard)
        GraphicalParamsUpdater::chatWin(scheme, item, 1);
    QCOMPARE(item->property("color").value<QColor>(), QColor(WorkScheme().colors.colors[0]));
}

void TestScreenDocuments::fontsInResources()
{
    QVERIFY(QFile::exists(":/FONTS/tahoma.ttf"));
    QVERIFY(QFile::exists(":/FONTS/tahomabd.ttf"));
    QVERIFY(registerApplicationFonts());
    QVERIFY(QFontDatabase().families().contains("Tahoma"));
    QVERIFY(QFontDatabase().bold("Tahoma", "Bold"));
}

QTEST_MAIN(TestScreenDocuments)
#include "tst_screendocuments.moc"
