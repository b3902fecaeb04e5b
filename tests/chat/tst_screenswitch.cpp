// The screen switch both hubs make: the old screen cut off before the next one loads, the new one
// linked and given its init arguments, and a document that did not load reported.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

#include <memory>

#include "screenswitch.h"

namespace {

// A root with the shared root type's signals that records the calls made of it.
const char *const ROOT_QML = R"(
import QtQuick 2.15
Item {
    property var calls: []
    signal buttonClicked(int id)
    signal keyClicked(int key)
    signal keyReleaseClicked(int key)
    signal exitApplication()
    function init(a, b, c) { calls.push("init " + a + " " + b + " " + c) }
    function destroyDialog() { calls.push("destroyDialog") }
    function destroyUnreadnotification() { calls.push("destroyUnreadnotification") }
}
)";

} // namespace

class SwitchHub : public QObject
{
    Q_OBJECT
public:
    QStringList received;
public slots:
    void onButtonClicked(int id) { received << QStringLiteral("button %1").arg(id); }
    void onKeyClicked(int key) { received << QStringLiteral("key %1").arg(key); }
    void onKeyReleased(int key) { received << QStringLiteral("release %1").arg(key); }
    void exitApplication() { received << QStringLiteral("exit"); }
};

class TestScreenSwitch : public QObject
{
    Q_OBJECT
private slots:
    void switchCutsOffTheOldScreen();
    void documentNotLoaded();

private:
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> makeRoot()
    {
        QQmlComponent component(&engine);
        component.setData(ROOT_QML, QUrl());
        return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem *>(component.create()));
    }
    static QStringList calls(QQuickItem *root) { return root->property("calls").toStringList(); }
};

void TestScreenSwitch::switchCutsOffTheOldScreen()
{
    SwitchHub hub;
    std::unique_ptr<QQuickItem> first = makeRoot(), second = makeRoot();
    QVERIFY(first && second);
    QQuickItem *shown = first.get();
    const auto show = [&](QQuickItem *next, const QVariantList &arguments) {
        return ScreenSwitch::showDocument(
            {QUrl(QStringLiteral("qrc:/QML/next.qml")), arguments}, [&] { return shown; },
            [&](const QUrl &) { shown = next; },
            [&](QObject *root, bool on) { ScreenSwitch::connectRootSignals(root, &hub, on); }, nullptr);
    };
    QCOMPARE(show(first.get(), {1, 2, 4}), first.get());
    // The first screen was shown already: it is cut off and loaded again as a new one.
    QCOMPARE(calls(first.get()), QStringList({"destroyDialog", "destroyUnreadnotification", "init 1 2 4"}));

    QCOMPARE(show(second.get(), {3, 5, 6}), second.get());
    QCOMPARE(calls(second.get()), QStringList({"init 3 5 6"}));
    QMetaObject::invokeMethod(first.get(), "buttonClicked", Q_ARG(int, 1));
    QMetaObject::invokeMethod(first.get(), "exitApplication");
    QVERIFY2(hub.received.isEmpty(), qPrintable(hub.received.join(", ")));
    QMetaObject::invokeMethod(second.get(), "buttonClicked", Q_ARG(int, 7));
    QMetaObject::invokeMethod(second.get(), "keyClicked", Q_ARG(int, 8));
    QMetaObject::invokeMethod(second.get(), "keyReleaseClicked", Q_ARG(int, 9));
    QMetaObject::invokeMethod(second.get(), "exitApplication");
    QCOMPARE(hub.received, QStringList({"button 7", "key 8", "release 9", "exit"}));
}

void TestScreenSwitch::documentNotLoaded()
{
    SwitchHub hub;
    std::unique_ptr<QQuickItem> old = makeRoot();
    QVERIFY(old);
    QQuickItem *shown = old.get();
    ScreenSwitch::connectRootSignals(old.get(), &hub, true);
    QTest::ignoreMessage(QtWarningMsg, "Не загружен экран 'qrc:/QML/missing.qml'");
    QQuickItem *next = ScreenSwitch::showDocument(
        {QUrl(QStringLiteral("qrc:/QML/missing.qml")), {}}, [&] { return shown; }, [&](const QUrl &) { shown = nullptr; },
        [&](QObject *root, bool on) { ScreenSwitch::connectRootSignals(root, &hub, on); }, nullptr);
    QCOMPARE(next, nullptr);
    // The screen left behind does not reach the hub either.
    QMetaObject::invokeMethod(old.get(), "buttonClicked", Q_ARG(int, 1));
    QVERIFY(hub.received.isEmpty());
}

QTEST_MAIN(TestScreenSwitch)
#include "tst_screenswitch.moc"
