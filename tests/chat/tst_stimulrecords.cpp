// The records a controller opens for its flashes, fed by the hub's deliveries and handed back to the
// hub once complete; and the message lines that queue speech through the hub.
#include <QtTest>

#include "datanetworkworker.h"
#include "testproceed.h"

namespace {

// Steps a controller through flashes by hand against a FakeHub. With a hub present, a flash case
// sets the clock m_eegTime, calls fixNewStimul, feeds numbered samples through deliver, then reads
// the open records, the hub's recorded calls and its stimulus events. The clock must be set before
// the call that takes the onset from it: fixNewStimul, or showFlashFrame while onsets are held. W
// is the window length given to the hub; a record is sent once W / 2 = 500 samples from its flash
// on have arrived.
constexpr int W = 1000;

// Sample k: k in the first channel, device time 2k ms.
taqEegData sample(int k)
{
    taqEegData s;
    s[0] = k;
    s[taqEegData::DEVICE_TIME_INDEX] = 2.0 * k;
    return s;
}

// samples(1500, 50) gives samples 1500 to 1549, with device times 3000 to 3098 ms. Successive
// calls must continue the numbering, or the time line gets a gap.
QList<taqEegData> samples(int first, int count)
{
    QList<taqEegData> list;
    for (int k = first; k < first + count; ++k)
        list.append(sample(k));
    return list;
}

// Appends a delivery to the fake's history, as the hub does before it passes the delivery on.
void deliver(FakeHub &hub, MainWindowProceedAbstract &proceed, int first, int count)
{
    const QList<taqEegData> delivery = samples(first, count);
    hub.m_eegHistory.append(delivery);
    proceed.proceedEegData(delivery);
}

} // namespace

// Every case builds its own controller, so no record passes from one case to the next. Qt Test
// runs a case once per row of the slot with the same name and the suffix _data.
class TestStimulRecords : public QObject
{
    Q_OBJECT
private slots:
    void flashOpensARecordSentWhenComplete();
    void recordsDropped_data();
    void recordsDropped();
    void recordWaitsForItsOnset();
    void flashWithoutOnset_data();
    void flashWithoutOnset();
    void emulationFillsFromWholeDeliveries();
    void noHubNoRecord();
    void newMessagesOfTheOpenChatAreSpokenOnce();
};

void TestStimulRecords::flashOpensARecordSentWhenComplete()
{
    FakeHub hub;
    hub.m_eegWindowLength = W;
    TestProceed proceed(&hub, 0x1ff, 10);
    deliver(hub, proceed, 0, 1500);
    hub.m_eegTime = 2 * 1499 + 1; // between sample 1499 and the next
    proceed.fixNewStimul({3, 12, 7}, StimulLogger::CalibrationFlash);
    QCOMPARE(proceed.m_stimulDataList.size(), 1);
    // Read only before the last delivery below, which empties the list.
    const EegStimulData *record = proceed.m_stimulDataList.first();
    // Of the three ids, 12 is dropped by a controller built with 10, and the others keep their
    // order.
    QCOMPARE(record->ids, (QList<int>{3, 7}));
    QCOMPARE(record->eegTime, qint64(2999));
    // Only the low byte of the window id 0x1ff is kept in the record.
    QCOMPARE(int(record->windowId), 0xff);
    QCOMPARE(int(record->type), int(DataNetworkWorker::StimulusPacket));
    QVERIFY(!record->sent && record->needsHistory);
    // The log event carries the same time as the record.
    QCOMPARE(hub.stimulEvents().last().time, qint64(2999));

    hub.clearCalls();
    // Nine deliveries bring samples 1500 to 1949, 450 of the 500 needed, so nothing may be sent
    // yet.
    for (int first = 1500; first < 1950; first += 50)
        deliver(hub, proceed, first, 50);
    QVERIFY(hub.calls({"sendEegStimulData"}).isEmpty());
    // Sample 1999 is the 500th after the flash: this delivery completes the record, which is sent
    // once and leaves the list.
    deliver(hub, proceed, 1950, 50);
    QCOMPARE(hub.calls({"sendEegStimulData"}), QStringList{"sendEegStimulData([3,7])"});
    QVERIFY(proceed.m_stimulDataList.isEmpty());
}

void TestStimulRecords::recordsDropped_data()
{
    QTest::addColumn<bool>("byScreenChange");
    QTest::newRow("resetWork") << false;
    QTest::newRow("screen left") << true;
}

// Both ways of dropping must empty the list while two records are still filling.
void TestStimulRecords::recordsDropped()
{
    QFETCH(bool, byScreenChange);
    FakeHub hub;
    hub.m_eegWindowLength = W;
    TestProceed proceed(&hub);
    deliver(hub, proceed, 0, 1500);
    hub.m_eegTime = 3001;
    proceed.fixNewStimul({1}, StimulLogger::CalibrationFlash);
    hub.m_eegTime = 3401;
    proceed.fixNewStimul({2}, StimulLogger::CalibrationFlash);
    // Samples 1500 to 1799 reach 3598 ms, past both flashes, but give neither of them 500 samples.
    deliver(hub, proceed, 1500, 300);
    QCOMPARE(proceed.m_stimulDataList.size(), 2);
    if (byScreenChange)
        proceed.dropStimulRecords();
    else
        proceed.resetWork();
    QVERIFY(proceed.m_stimulDataList.isEmpty());
    // Nothing of the dropped flashes reaches the classifier with the samples of a later visit.
    hub.clearCalls();
    // Samples up to 2799 would have completed both records, the later one at sample 2200, had
    // either been kept.
    deliver(hub, proceed, 1800, 1000);
    QVERIFY(hub.calls({"sendEegStimulData"}).isEmpty());
    // Dropping the records does not take back their log events.
    QCOMPARE(hub.stimulEvents().size(), 2);
}

void TestStimulRecords::recordWaitsForItsOnset()
{
    FakeHub hub;
    hub.m_eegWindowLength = W;
    // The hub now holds each onset back until showFlashFrame is called.
    hub.m_holdOnsets = true;
    TestProceed proceed(&hub);
    deliver(hub, proceed, 0, 1500);
    hub.m_eegTime = 2000; // the time of the flash step, long before its frame shows
    proceed.fixNewStimul({4}, StimulLogger::CalibrationFlash);
    QVERIFY(hub.stimulEvents().isEmpty());
    // Samples from the flash step on cut nothing while the frame is on its way.
    deliver(hub, proceed, 1500, 50);
    QCOMPARE(proceed.m_stimulDataList.size(), 1);
    QVERIFY(proceed.m_stimulDataList.first()->samples.isEmpty());

    hub.m_eegTime = 2 * 1549 + 1;
    QVERIFY(hub.showFlashFrame());
    // The record takes the time of the frame, 3099, not the 2000 of the flash step.
    QCOMPARE(proceed.m_stimulDataList.first()->eegTime, qint64(3099));
    QCOMPARE(hub.stimulEvents().size(), 1);
    QCOMPARE(hub.stimulEvents().first().time, qint64(3099));
    // The leading 0 is the yes/no column of the log; the flashed cell follows it.
    QCOMPARE(hub.stimulEvents().first().ids, (QList<int>{0, 4}));
    hub.clearCalls();
    for (int first = 1550; first < 2050; first += 50)
        deliver(hub, proceed, first, 50);
    QCOMPARE(hub.calls({"sendEegStimulData"}), QStringList{"sendEegStimulData([4])"});
    // The onset was used up by the first call, so no frame is left to show.
    QVERIFY(!hub.showFlashFrame());
}

void TestStimulRecords::flashWithoutOnset_data()
{
    QTest::addColumn<QString>("before");      // what happens before the frame shows
    QTest::addColumn<QList<int>>("logged");   // the flash the log holds, empty for none
    QTest::addColumn<int>("records");
    QTest::newRow("the next flash replaced it") << "flash" << QList<int>{0, 2} << 1;
    QTest::newRow("resetWork") << "reset" << QList<int>{} << 0;
    QTest::newRow("screen left") << "leave" << QList<int>{} << 0;
}

void TestStimulRecords::flashWithoutOnset()
{
    QFETCH(QString, before);
    QFETCH(QList<int>, logged);
    QFETCH(int, records);
    FakeHub hub;
    hub.m_eegWindowLength = W;
    hub.m_holdOnsets = true;
    TestProceed proceed(&hub);
    deliver(hub, proceed, 0, 1500);
    proceed.fixNewStimul({1}, StimulLogger::CalibrationFlash);
    if (before == QLatin1String("flash")) {
        // Must come before the second flash, which prints the message; Qt Test fails the case if
        // it never appears.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("never reached the screen")));
        proceed.fixNewStimul({2}, StimulLogger::CalibrationFlash);
    } else if (before == QLatin1String("reset")) {
        proceed.resetWork();
    } else {
        proceed.dropStimulRecords();
    }
    hub.m_eegTime = 2999;
    hub.showFlashFrame();
    QCOMPARE(proceed.m_stimulDataList.size(), records);
    QCOMPARE(hub.stimulEvents().size(), logged.isEmpty() ? 0 : 1);
    if (!logged.isEmpty())
        QCOMPARE(hub.stimulEvents().first().ids, logged);
    // What never showed is never sent.
    hub.clearCalls();
    // 1000 samples are twice what a record needs, so one still open would surely be sent.
    deliver(hub, proceed, 1500, 1000);
    QCOMPARE(hub.calls({"sendEegStimulData"}).size(), records);
}

void TestStimulRecords::emulationFillsFromWholeDeliveries()
{
    FakeHub hub;
    hub.m_eegWindowLength = W;
    hub.m_config.eegEmulation = 1;
    TestProceed proceed(&hub);
    deliver(hub, proceed, 0, 600);
    // Every sample here is earlier than 123456 ms, so a record cut by time would never fill. The
    // ten deliveries of 50 complete it by count.
    hub.m_eegTime = 123456; // emulated times say nothing about the flash
    proceed.fixNewStimul({0}, StimulLogger::CalibrationFlash);
    hub.clearCalls();
    for (int first = 600; first < 1100; first += 50)
        deliver(hub, proceed, first, 50);
    QCOMPARE(hub.calls({"sendEegStimulData"}).size(), 1);
    QVERIFY(proceed.m_stimulDataList.isEmpty());
}

// With a null hub, flashes, samples and messages must all pass without effect.
void TestStimulRecords::noHubNoRecord()
{
    TestProceed proceed(nullptr);
    proceed.fixNewStimul({0}, StimulLogger::CalibrationFlash);
    proceed.proceedEegData(samples(0, 50));
    QVERIFY(proceed.m_stimulDataList.isEmpty());
    QVERIFY(proceed.MessageListToStringList({ContactMessage()}, true).isEmpty());
}

// Only the other side's message is spoken, with its smile tag cut out, while the displayed line
// shows the tag as an image.
void TestStimulRecords::newMessagesOfTheOpenChatAreSpokenOnce()
{
    FakeHub hub;
    ContactInfo chat;
    chat.id = 42;
    chat.type = ContactInfo::CONTACT_TYPE_CLOSED_CHAT;
    hub.m_contacts = {chat};
    hub.m_currentContactId = 42;
    TestProceed proceed(&hub);
    ContactMessage mine;
    mine.id = 5;
    mine.isMine = true;
    mine.text = QStringLiteral("мой");
    ContactMessage theirs;
    theirs.id = 6;
    theirs.text = QStringLiteral("да {smile1}");
    theirs.senderName = QStringLiteral("Анна");
    const QList<ContactMessage> list{mine, theirs};
    const QStringList lines = proceed.MessageListToStringList(list, true);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(1).contains(QStringLiteral("/temp/smile1.png")));
    QCOMPARE(hub.calls({"AddToSpeechQueue"}), QStringList{"AddToSpeechQueue(да )"});
    // The same list again must queue nothing, so the count stays at 1.
    proceed.MessageListToStringList(list, true);
    QCOMPARE(hub.calls({"AddToSpeechQueue"}).size(), 1);
    // Tags are matched in either case, but {smile5} is left in the text.
    QCOMPARE(proceed.RemoveSmiles(QStringLiteral("a{SMILE2}b{smile5}")), QStringLiteral("ab{smile5}"));
}

QTEST_GUILESS_MAIN(TestStimulRecords)
#include "tst_stimulrecords.moc"
