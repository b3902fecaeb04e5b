// The stand-ins for the child windows not built yet, on the fake hub: the factory builds one per
// type, each names its window and leaves through the buttons of the window it stands for. (The
// preview, window 5, is its own window now: tst_presentationform.)
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "adminwindowfactory.h"
#include "fakeadminhub.h"
#include "placeholderwindow.h"
#include "startwindow.h"

class TestPlaceholderWindow : public QObject
{
    Q_OBJECT
private slots:
    void buttons_data();
    void buttons();
    void startWindowIsItsOwn();
};

void TestPlaceholderWindow::buttons_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("start") << 1 << QStringList{"Настройки", "Старт", "Выход"}
                           << QStringList{"showNewWindow(2)", "startChatting"};
    QTest::newRow("settings") << 2 << QStringList{"Калибровка", "Просмотр сигнала", "Пример", "Назад"}
                              << QStringList{"showNewWindow(3)", "showNewWindow(4)", "showNewWindow(5)",
                                             "showNewWindow(1)"};
    QTest::newRow("calibration") << 3 << QStringList{"Назад"} << QStringList{"showNewWindow(1)"};
}

void TestPlaceholderWindow::buttons()
{
    QFETCH(int, type);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, calls);
    FakeAdminHub hub;
    AdminWindowFactory factory;
    std::unique_ptr<AdminWindow> window;
    switch (type) {
    // The start and calibration windows have their own now; their stand-ins are still there for the walk-through.
    case 1: window.reset(new PlaceholderWindow(AdminHub::StartWindowType)); break;
    case 2: window.reset(factory.createSettingsWindow(hub.m_config)); break;
    case 3: window.reset(new PlaceholderWindow(AdminHub::CalibrationFormType)); break;
    default: window.reset(factory.createGraphForm()); break;
    }
    auto *placeholder = qobject_cast<PlaceholderWindow *>(window.get());
    QVERIFY(placeholder);
    QCOMPARE(int(placeholder->type()), type);
    QStringList shown;
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        shown << button->text();
    QCOMPARE(shown, captions);
    // "Выход" closes the program's windows rather than asking the hub: it is left out here.
    for (QPushButton *button : buttons) {
        if (button->text() != QLatin1String("Выход"))
            button->click();
    }
    QCOMPARE(hub.calls(), calls);
}

void TestPlaceholderWindow::startWindowIsItsOwn()
{
    FakeAdminHub hub;
    std::unique_ptr<AdminWindow> window(AdminWindowFactory().createStartWindow());
    QVERIFY(qobject_cast<StartWindow *>(window.get()));
}

QTEST_MAIN(TestPlaceholderWindow)
#include "tst_placeholderwindow.moc"
