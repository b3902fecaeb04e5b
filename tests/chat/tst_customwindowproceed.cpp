// The custom screen's controller against the fake hub and the real screen document (no window): what a
// screen file draws, what a choice does, the datagram on loopback, the default file, and the event and
// message as the web-service simulator receives them.
#include <QtTest>

#include <QNetworkDatagram>
#include <QUdpSocket>

#include "../common/websimfixture.h"
#include "customscreenfile.h"
#include "customwindowproceed.h"
#include "fakehub.h"
#include "qmlmessageguard.h"
#include "qmlscreen.h"
#include "testfiles.h"

namespace {

// A 3 x 5 screen with four cells: a picture with and without its flashed one, a cell whose picture
// leads outside the pictures folder, and a cell beyond the grid.
const QByteArray SCREEN_A = R"(<?xml version="1.0" encoding="UTF-8"?>
<data version="0" row_count="3" col_count="5" button_width="250" button_height="150" screen_offset_x="100" screen_offset_y="120" images_opacity="0.7">
    <button id="0" name="Пить" image="cup.png" message="Я хочу пить" load_screen="no screen"/>
    <button id="2" name="Дальше" image="cup.png" image_flashed="cup flash.png" message="" load_screen="sub/b.xml"/>
    <button id="4" name="Домой" image="../outside.png" message="x" load_screen=" MAIN "/>
    <button id="6" name="Наружу" message="Сообщение" load_screen="../x.xml"/>
    <button id="7" name="Ивану" message="Позовите врача" send_messsage_to_contact_id="7" send_messsage_to_contact_type="3"/>
    <button id="8" name="Пусто" message=""/>
    <button id="9" name="Нет файла" message="Нет такого экрана" load_screen="missing.xml"/>
    <invisible_button id="3" name="Скрыта" message="Невидимая"/>
    <button id="20" name="Вне сетки" message="Нигде"/>
</data>
)";

// One cell, at id 1, and no UDP target or sizes. It serves as the screen that a.xml leads to, as a
// hand-made default file, and as the later screen that must not disturb a target already set.
const QByteArray SCREEN_B = R"(<?xml version="1.0" encoding="UTF-8"?>
<data row_count="2" col_count="2">
    <button id="1" name="Второй" message="Второй экран"/>
</data>
)";

} // namespace

// Each test or data row runs as init, show with a file name, a call on the controller, then checks
// on the hub's recorded calls and log, the QML cells and the controller's fields. The name of the
// current screen file is a static of the controller, so it outlives a row; show and reload
// therefore set it every time.
class TestCustomWindowProceed : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the same path serves every row; cleanup empties it
    // rather than replacing it.
    QTemporaryDir m_dir;
    QString m_previousDir;
    // The controller is built on this raw pointer and the hub holds the screen's root, so the hub
    // must outlive the controller.
    std::unique_ptr<FakeHub> m_hub;
    std::unique_ptr<QmlScreen> m_screen;
    std::unique_ptr<CustomWindowProceed> m_proceed;
    std::unique_ptr<QmlMessageGuard> m_guard;

    QString screens() const { return m_dir.filePath(QStringLiteral("CustomScreens")); }
    QString defaultFile() const { return screens() + QStringLiteral("/CustomScreen.xml"); }

    // A controller on a fresh screen document, shown once with the given screen file.
    void show(const QString &name = QStringLiteral("CustomScreen.xml"))
    {
        // The controller is made once per test and kept by later reloads, so whatever it remembers
        // from an earlier screen file carries over. The datagram test depends on this.
        if (!m_proceed)
            m_proceed = std::make_unique<CustomWindowProceed>(m_hub.get());
        reload(name);
    }
    // Swaps in a fresh document under the same controller, so cells drawn earlier cannot be
    // mistaken for new ones.
    void reload(const QString &name)
    {
        m_screen = std::make_unique<QmlScreen>(QUrl(QStringLiteral("qrc:/QML/customscreendesigner.qml")));
        QVERIFY2(m_screen->isReady(), qPrintable(m_screen->errorString()));
        // Assigning m_screen has just destroyed the previous document, so the hub must get the new
        // root before prepareBeforeShow draws into it.
        m_hub->m_root = m_screen->root();
        CustomWindowProceed::m_XmlConfigFileName = name;
        m_proceed->prepareBeforeShow();
    }
    // Lists the visible cells as "id:caption". Scanning to 39 goes well past the largest grid used
    // here (4 x 4, ids 0 to 15), so a cell wrongly drawn for id 20 of a.xml would show up in the
    // list.
    QStringList visibleCells() const
    {
        QStringList out;
        for (int id = 0; id < 40; ++id) {
            QQuickItem *cell = m_screen->cell(id);
            if (cell && cell->isVisible())
                out << QStringLiteral("%1:%2").arg(id).arg(QmlScreen::call(cell, "getCaptionText").toString());
        }
        return out;
    }
    // The canonical path resolves symbolic links, which a temporary folder may contain. It is
    // empty for a file that does not exist, so the picture must already be on disk.
    QString designerPicture(const QString &name) const
    {
        return QUrl::fromLocalFile(QFileInfo(screens() + QStringLiteral("/Images/") + name).canonicalFilePath())
            .toString();
    }

private slots:
    // Qt Test runs this before every data row, not just once per test function, so each row starts
    // with freshly written files, a new hub and no controller.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_previousDir = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        QVERIFY(QDir().mkpath(screens() + QStringLiteral("/Images")));
        QVERIFY(QDir().mkpath(screens() + QStringLiteral("/sub")));
        const QByteArray png = readFileBytes(qEnvironmentVariable("TESSALINE_TEST_DATA") + QStringLiteral("/pictures/flash.png"));
        QVERIFY(!png.isEmpty());
        // Both files hold the same bytes: the tests compare picture addresses, not pixels.
        for (const char *picture : {"cup.png", "cup flash.png"})
            QVERIFY(writeFileBytes(screens() + QStringLiteral("/Images/") + QLatin1String(picture), png));
        QVERIFY(writeFileBytes(m_dir.filePath(QStringLiteral("outside.png")), "png"));
        QVERIFY(writeFileBytes(screens() + QStringLiteral("/a.xml"), SCREEN_A));
        QVERIFY(writeFileBytes(screens() + QStringLiteral("/sub/b.xml"), SCREEN_B));
        m_hub = std::make_unique<FakeHub>();
        m_hub->m_config.webServiceEmulation = 0;
        m_guard = std::make_unique<QmlMessageGuard>();
    }
    void cleanup()
    {
        // Users go before what they use: the controller, then the document, then the hub.
        m_proceed.reset();
        m_screen.reset();
        m_hub.reset();
        // The folder is about to be deleted, and some platforms refuse to remove the current
        // directory.
        QDir::setCurrent(m_previousDir);
        QDir(m_dir.path()).removeRecursively();
        // The next init enters this folder before it creates anything in it, so the bare folder
        // has to exist again.
        QDir().mkpath(m_dir.path());
        // Read only after the controller and document are gone, so QML messages raised during
        // their destruction count as well.
        const QString report = m_guard->takeReport();
        m_guard.reset();
        QVERIFY2(report.isEmpty(), qPrintable(report));
    }

    // The first show writes the default screen and draws its sixteen cells.
    void defaultScreen()
    {
        show();
        // init writes no CustomScreen.xml, so the file compared here is the one the controller
        // produced, byte for byte, including the default datagram target.
        QCOMPARE(readFileBytes(defaultFile()),
                 CustomScreenFile::toXml(CustomScreenFile::chatScreenDefaults(), CustomScreenFile::chatDefaultCells(),
                                         {CustomScreenFile::UdpTarget{QStringLiteral("127.0.0.1"), 9085}, false}));
        // Ids count from 0 and captions from 1: id 0 is "Button #1" and id 15 is "Button #16".
        QStringList expected;
        for (int i = 0; i < 16; ++i)
            expected << QStringLiteral("%1:Button #%2").arg(i).arg(i + 1);
        QCOMPARE(visibleCells(), expected);
        QCOMPARE(m_proceed->m_buttonCount, 16);
        QVERIFY(m_hub->logLines().join(QString()).contains(QStringLiteral("\tМатрица: 4x4\n\tКоличество кнопок: 16")));

        // Its cells show their messages; the last one leads back to the main menu.
        m_hub->clearCalls();
        m_proceed->onAfterButtonClick(0);
        QCOMPARE(m_proceed->m_infoText, QStringLiteral("The message displayed when the button #1 is clicked"));
        QVERIFY(m_hub->calls({"showNewWindow"}).isEmpty());
        m_proceed->onAfterButtonClick(15);
        QCOMPARE(m_hub->calls({"showNewWindow"}), QStringList{"showNewWindow(2)"});
        QVERIFY(m_hub->logLines().join(QString()).contains(QStringLiteral("Выход с пользовательского экрана на главный экран")));
    }

    void defaultFileNeedsTheFolder()
    {
        // Undoes what init prepared. The controller may create the default file but not the folder
        // meant to hold it.
        QVERIFY(QDir(screens()).removeRecursively());
        show();
        QVERIFY(!QFile::exists(defaultFile()));
        QVERIFY(!QDir(screens()).exists());
        QVERIFY(m_hub->logLines().join(QString()).contains(QStringLiteral("нет папки")));
        // Nothing to draw, nothing to choose.
        QCOMPARE(visibleCells(), QStringList());
    }

    // An existing screen file, even a broken one, is never rewritten.
    void existingFileUntouched_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("designed") << SCREEN_B;
        // A complete cell comes before the broken tag, so the parser meets usable content before
        // it fails.
        QTest::newRow("malformed") << QByteArray("<data row_count=\"2\" col_count=\"2\"><button id=\"0\" message=\"m\"/><oops");
    }
    void existingFileUntouched()
    {
        QFETCH(QByteArray, content);
        QVERIFY(writeFileBytes(defaultFile(), content));
        show();
        // A choice must not cause a write either. Id 0 has no cell in the designed file, while the
        // malformed one names it before the break.
        m_proceed->onAfterButtonClick(0);
        QCOMPARE(readFileBytes(defaultFile()), content);
    }

    // What a file draws: its grid, its cells' captions and pictures; nothing for hidden cells and refused
    // pictures; the cell beyond the grid nowhere.
    void showing()
    {
        show(QStringLiteral("a.xml"));
        QCOMPARE(visibleCells(), (QStringList{"0:Пить", "2:Дальше", "4:Домой", "6:Наружу", "7:Ивану", "8:Пусто",
                                              "9:Нет файла"}));
        // This counts grid places, 3 x 5 = 15, not the nine entries in the file.
        QCOMPARE(m_proceed->m_buttonCount, 15);
        QCOMPARE(m_proceed->m_rows, 3);
        QCOMPARE(m_proceed->m_cols, 5);
        QQuickItem *first = m_screen->cell(0);
        QCOMPARE(first->property("pictureNormal").toString(), designerPicture("cup.png"));
        // Cell 0 names no flashed picture, so its normal one is used for both.
        QCOMPARE(first->property("pictureFlash").toString(), designerPicture("cup.png"));
        QCOMPARE(m_screen->cell(2)->property("pictureFlash").toString(), designerPicture("cup flash.png"));
        // The refused picture is replaced by the empty one, while the cell itself stays visible
        // with its caption.
        QCOMPARE(m_screen->cell(4)->property("pictureNormal").toString(), QStringLiteral("qrc:/PICTURES/empty.svg"));
        QCOMPARE(first->property("buttonImageOverlayOpacity").toReal() > 0, true);
        // Grid positions: 3 x 5 in a work area of 1720 x 840, gaps (1720 - 1250) / 4 and (840 - 450) / 2.
        QCOMPARE(m_screen->cell(7)->x(), 100 + (250 + 117.5) * 2);
        // Id 7 in five columns is row 7 / 5 = 1 and column 7 % 5 = 2, which gives x = 100 + 367.5
        // * 2 = 835 and y = 120 + 345 = 465.
        QCOMPARE(m_screen->cell(7)->y(), 120 + (150 + 195.0) * 1);
        // Id 14 has no entry in the file, yet the grid still creates and sizes its cell; it is
        // merely not visible.
        QCOMPARE(m_screen->cell(14)->width(), 250.0);

        // A later show of a missing screen draws no cell at all.
        reload(QStringLiteral("gone.xml"));
        // The controller has already shown a.xml, so this also proves that nothing of the earlier
        // screen is drawn again.
        QCOMPARE(visibleCells(), QStringList());
        QVERIFY(m_hub->logLines().join(QString()).contains(QStringLiteral("gone.xml")));
    }

    // A usable load_screen switches windows and requests no state. Otherwise the cell's message is
    // shown with state 7, or state 2 is requested when there is nothing to show. The file name
    // changes only when the screen does.
    void choices_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("window");     // the screen switched to, or -1
        QTest::addColumn<int>("state");      // the state requested, or -1
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("nextScreen");
        QTest::newRow("no screen: the message") << 0 << -1 << 7 << "Я хочу пить" << "a.xml";
        QTest::newRow("an existing screen") << 2 << 12 << -1 << "" << "sub/b.xml";
        // The spaces around the word do not prevent the match, and the file name goes back to the
        // default screen.
        QTest::newRow(" MAIN ") << 4 << 2 << -1 << "" << "CustomScreen.xml";
        QTest::newRow("outside the folder: the message") << 6 << -1 << 7 << "Сообщение" << "a.xml";
        QTest::newRow("a missing screen: the message") << 9 << -1 << 7 << "Нет такого экрана" << "a.xml";
        QTest::newRow("an empty message") << 8 << -1 << 2 << "" << "a.xml";
        QTest::newRow("an id without a cell") << 5 << -1 << 2 << "" << "a.xml";
        // Cell 3 does have a message in the file, so state 2 shows that being hidden is enough to
        // block it.
        QTest::newRow("a hidden cell") << 3 << -1 << 2 << "" << "a.xml";
    }
    void choices()
    {
        QFETCH(int, id);
        QFETCH(int, window);
        QFETCH(int, state);
        QFETCH(QString, info);
        QFETCH(QString, nextScreen);
        show(QStringLiteral("a.xml"));
        // A value no outcome requests, so a row expecting -1 proves that the choice left the state
        // alone. Calls recorded during the show are dropped for the same reason.
        m_proceed->m_requestedStateId = -1;
        m_hub->clearCalls();
        m_proceed->onAfterButtonClick(id);
        QCOMPARE(m_hub->calls({"showNewWindow"}),
                 window < 0 ? QStringList() : QStringList{QStringLiteral("showNewWindow(%1)").arg(window)});
        QCOMPARE(m_proceed->m_requestedStateId, state);
        // Rows with another state carry an empty placeholder in this column, so the text is
        // compared only where a message is shown.
        if (state == 7)
            QCOMPARE(m_proceed->m_infoText, info);
        QCOMPARE(CustomWindowProceed::m_XmlConfigFileName, nextScreen);
    }

    // Phase one takes a shown cell and refuses a hidden one.
    void phaseOne()
    {
        show(QStringLiteral("a.xml"));
        // Puts the controller in state 2 with no change pending, so the 4 below can only come from
        // the click. The other tests skip this phase and call onAfterButtonClick directly.
        m_proceed->m_currentStateId = m_proceed->m_requestedStateId = 2;
        QVERIFY(m_proceed->onButtonClick(7));
        QCOMPARE(m_proceed->m_selectedId, 7);
        QCOMPARE(m_proceed->m_requestedStateId, 4);
        QVERIFY(m_hub->logLines().join(QString()).contains(QStringLiteral("Выбор кнопки #7 на пользовательском экране")));
    }

    // The datagram reaches the file's listener; later screens without a target keep it; a choice that
    // finds no cell sends nothing.
    void datagrams()
    {
        QUdpSocket listener;
        // Port 0 lets the system pick a free port, so parallel runs do not collide.
        QVERIFY(listener.bind(QHostAddress(QHostAddress::LocalHost), 0));
        const quint16 port = listener.localPort();
        // The port is written 65536 too high and must be cut to 16 bits: 9085, for example, would
        // be written as 74621 and come back as 9085. The datagram arrives only if that happens.
        QVERIFY(writeFileBytes(screens() + QStringLiteral("/udp.xml"),
                          QStringLiteral("<data udp_ip=\"127.0.0.1\" udp_port=\"%1\" row_count=\"2\" col_count=\"2\">"
                                         "<button id=\"3\" message=\"три\"/></data>")
                              .arg(65536 + port)
                              .toUtf8()));
        // Emulation silences the web service but must leave datagrams working.
        m_hub->m_config.webServiceEmulation = 1;
        show(QStringLiteral("udp.xml"));
        // Takes a datagram already queued before waiting for a new one. After two seconds without
        // any it returns an empty array, so the comparison fails instead of hanging.
        const auto receive = [&listener]() {
            if (!listener.hasPendingDatagrams() && !listener.waitForReadyRead(2000))
                return QByteArray();
            return listener.receiveDatagram().data();
        };
        // Had this choice sent anything, its datagram would be first in the queue and the next
        // comparison would see it.
        m_proceed->onAfterButtonClick(2); // no such cell: nothing is sent
        m_proceed->onAfterButtonClick(3);
        QCOMPARE(receive(), QByteArray("TESSALINE3"));

        reload(QStringLiteral("sub/b.xml"));
        m_proceed->onAfterButtonClick(1);
        // The second file names no target, so this arrives only because the controller kept the
        // first one. The silence checked next shows that no choice sent a duplicate.
        QCOMPARE(receive(), QByteArray("TESSALINE1"));
        QVERIFY(!listener.waitForReadyRead(100));
    }

    // The event and the message as the service receives them; neither under web-service emulation.
    void webService_data()
    {
        QTest::addColumn<bool>("emulated");
        QTest::newRow("service") << false;
        QTest::newRow("emulation") << true;
    }
    void webService()
    {
        QFETCH(bool, emulated);
        WebSimFixture web;
        QVERIFY(web.start());
        auto client = web.client();
        QVERIFY(client->isLoggedIn());
        m_hub->m_webService = client.get();
        m_hub->m_config.webServiceEmulation = emulated ? 1 : 0;
        // Cell 7 addresses its message to contact 7, and the message goes out only if that contact
        // is in the hub's list.
        ContactInfo ivan;
        ivan.id = 7;
        ivan.type = ContactInfo::CONTACT_TYPE_PERSON;
        m_hub->m_contacts << ivan;
        show(QStringLiteral("a.xml"));
        m_proceed->onAfterButtonClick(7);
        QCOMPARE(m_proceed->m_infoText, QStringLiteral("Позовите врача"));
        QCOMPARE(m_proceed->m_requestedStateId, 7);
        if (emulated) {
            // Nothing signals that a request was not made, so the test allows time for one before
            // counting.
            QTest::qWait(300);
            QCOMPARE(web.requestCount(QStringLiteral("/api/event/")), 0);
            QCOMPARE(web.requestCount(QStringLiteral("/api/write_message/")), 0);
            return;
        }
        const QString eventLine = web.sim().waitForLine(QRegularExpression(QStringLiteral("^EVENT ")));
        // The JSON follows the six characters of "EVENT ". The extra_data field is itself JSON
        // stored as a string, hence the second parse below.
        const QJsonObject form = QJsonDocument::fromJson(eventLine.mid(6).toUtf8()).object().value("form").toObject();
        QCOMPARE(form.value("event").toString(), QStringLiteral("3003"));
        const QJsonObject extra = QJsonDocument::fromJson(form.value("extra_data").toString().toUtf8()).object();
        QCOMPARE(extra.value("window").toInt(), 12);
        // The event carries the id of the chosen cell, and its window number is the one used when
        // switching to a custom screen.
        QCOMPARE(extra.value("stimulId").toInt(), 7);
        QCOMPARE(extra.value("screenName").toString(), QString());
        const QJsonObject message = web.waitRequest(QStringLiteral("/api/write_message/"));
        QCOMPARE(message.value("form").toObject().value("message").toString(), QStringLiteral("Позовите врача"));
        QCOMPARE(message.value("form").toObject().value("to_user_id").toString(), QStringLiteral("7"));

        // A contact not in the list gets nothing; the message is still shown.
        m_hub->m_contacts.clear();
        m_proceed->onAfterButtonClick(7);
        QCOMPARE(m_proceed->m_infoText, QStringLiteral("Позовите врача"));
        QVERIFY(!web.sim().waitForLine(QRegularExpression(QStringLiteral("^EVENT "))).isEmpty());
        QTest::qWait(200);
        // The count covers the whole test, so 1 is the message from the first choice and the
        // second added none.
        QCOMPARE(web.requestCount(QStringLiteral("/api/write_message/")), 1);
    }
};

// Supplies the application object and event loop that QML and the sockets need. The moc file is
// included because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestCustomWindowProceed)
#include "tst_customwindowproceed.moc"
