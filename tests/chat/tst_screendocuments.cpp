// Every screen document the chat program can load comes from its resources, loads without a QML
// error and offers the signals the hub connects.
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

class TestScreenDocuments : public QObject
{
    Q_OBJECT
private slots:
    void loads_data();
    void loads();
};

void TestScreenDocuments::loads_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"chatwindow.qml", "startwindow.qml", "mainwindow.qml", "contactswindow.qml",
                             "viewmessageswindow.qml", "threekeybchatwindow.qml", "chatpiewindow.qml",
                             "customscreendesigner.qml", "browserwindow.qml", "bodyschemewindow.qml",
                             "bodyschemepartedwindow.qml", "blockedwindow.qml", "noteswindow.qml",
                             "memorygamewindow.qml", "memoryresultwindow.qml", "memorygamestartwindow.qml"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestScreenDocuments::loads()
{
    QFETCH(QString, name);
    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl("qrc:/QML/" + name));
    QScopedPointer<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QVERIFY(qobject_cast<QQuickItem *>(root.data()));
    const QMetaObject *meta = root->metaObject();
    for (const char *signal : {"buttonClicked(int)", "keyClicked(int)", "keyReleaseClicked(int)",
                               "newsListScrolled(int)", "exitApplication()"})
        QVERIFY2(meta->indexOfSignal(signal) >= 0, signal);
    QVERIFY(QMetaObject::invokeMethod(root.data(), "init"));
}

QTEST_MAIN(TestScreenDocuments)
#include "tst_screendocuments.moc"
