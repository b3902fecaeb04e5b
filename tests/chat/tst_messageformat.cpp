/*
 * Checks how chat messages are turned into display lines with markup and into plain phrases for
 * speech. The helpers build messages with a fixed time and sender, so the expected lines can be
 * written out in full. The first tests compare single strings: escaping, cutting, the user's own
 * name and smiley tokens. The speech tests pass whole lists together with the contacts, whose
 * lastReadMessageId is both read and moved on by the call; it decides which messages are still to
 * be spoken.
 */
#include "messageformat.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

// Display lines and spoken phrases of chat message lists.

namespace {

const QString WORK_DIR = QStringLiteral("/home/user/Tessaline");

// The expected markup of one smiley, with the blank after the tag as part of it. The chained arg()
// calls fill %1 and then %2, so the folder must not itself contain a marker such as %2.
QString smile(int n)
{
    return QStringLiteral("<img src=\"file://%1/temp/smile%2.png\" height=\"50\" width=\"50\" align=\"top\"/> ")
        .arg(WORK_DIR)
        .arg(n);
}

// The time has seconds that must not show: 14:07:31 appears as "(14:07)". Own messages keep the
// sender name too, so a line with "Я" proves that the name was replaced.
ContactMessage message(qint64 id, const QString &text, bool mine = false, const QString &translated = QString(),
                       const QString &sender = QStringLiteral("Анна"))
{
    ContactMessage m;
    m.id = id;
    m.text = text;
    m.translatedText = translated;
    m.isMine = mine;
    m.senderName = sender;
    m.time = QTime(14, 7, 31);
    m.date = QDate(2024, 3, 5);
    return m;
}

// handled becomes lastReadMessageId; with the default 0 all the positive ids used here count as
// new.
ContactInfo contact(qint64 id, ContactInfo::CONTACT_TYPE type, qint64 handled = 0)
{
    ContactInfo c;
    c.id = id;
    c.type = type;
    c.lastReadMessageId = handled;
    return c;
}

QStringList textsOf(const QList<SpeechData> &phrases)
{
    QStringList texts;
    for (const SpeechData &p : phrases)
        texts << p.text;
    return texts;
}

// "Я" as the English translation gives it.
class MeTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // Only this text in this context is translated, so the test also pins the context the name
        // is looked up in. A null string tells Qt that there is no translation, and the source
        // text is used.
        return qstrcmp(context, "QWidget") == 0 && QString::fromUtf8(source) == QStringLiteral("Я")
                   ? QStringLiteral("Me")
                   : QString();
    }
    // The base class reports itself empty when no translation file was loaded, as is the case
    // here.
    bool isEmpty() const override { return false; }
};

} // namespace

class TestMessageFormat : public QObject
{
    Q_OBJECT

private slots:
    void displayLine_data();
    void displayLine();
    void ownNameTranslated();
    void smileys_data();
    void smileys();
    void pictureUrlEscaped();
    void speech_data();
    void speech();
    void spokenOnce();
};

void TestMessageFormat::displayLine_data()
{
    QTest::addColumn<ContactMessage>("message");
    QTest::addColumn<QString>("line");

    QTest::newRow("plain") << message(1, "да") << "<b>(14:07) Анна:</b> да";
    QTest::newRow("translated") << message(1, "да", false, "yes") << "<b>(14:07) Анна:</b> да (yes)";
    QTest::newRow("own") << message(1, "да", true) << "<b>(14:07) Я:</b> да";
    QTest::newRow("own translated") << message(1, "да", true, "yes") << "<b>(14:07) Я:</b> да (yes)";
    // The translation is already "&amp;" inside and becomes "&amp;amp;": text that looks escaped
    // is escaped again, so the reader sees just what was written.
    QTest::newRow("markup in the text shown as text")
        << message(1, "<img src=\"x.png\"> & <b>", false, "<i>&amp;</i>")
        << "<b>(14:07) Анна:</b> &lt;img src=&quot;x.png&quot;&gt; &amp; &lt;b&gt; (&lt;i&gt;&amp;amp;&lt;/i&gt;)";
    QTest::newRow("markup in the name shown as text")
        << message(1, "да", false, QString(), "<img src=x> & Co") << "<b>(14:07) &lt;img src=x&gt; &amp; Co:</b> да";
    // If the parts were filled in one after another with arg(), the markers in the name or the
    // text would be replaced by later parts.
    QTest::newRow("place markers stay") << message(1, "%1 %3", false, QString(), "%2") << "<b>(14:07) %2:</b> %1 %3";
    QTest::newRow("smiley tokens stay in the line") << message(1, "{smile1}") << "<b>(14:07) Анна:</b> {smile1}";

    // Long texts are cut before they are escaped, each part on its own.
    const QString full(2000, QLatin1Char('a'));
    // The ellipsis comes on top of the 2000 characters kept.
    const QString cut = full + QChar(0x2026);
    QTest::newRow("2000 characters whole") << message(1, full) << "<b>(14:07) Анна:</b> " + full;
    QTest::newRow("2001 characters cut") << message(1, full + "b") << "<b>(14:07) Анна:</b> " + cut;
    // The text has 2001 characters, so the cut leaves one "&", which then becomes "&amp;".
    // Escaping first would give 2009 characters, and a cut at 2000 would leave a broken entity.
    QTest::newRow("cut before escaping") << message(1, QString(1999, QLatin1Char('a')) + "&&")
                                         << "<b>(14:07) Анна:</b> " + QString(1999, QLatin1Char('a')) + "&amp;" + QChar(0x2026);
    // The emoji takes two QChars, at places 2000 and 2001. A plain cut at 2000 would keep its
    // first half, so the whole character is dropped and 1999 letters remain.
    QTest::newRow("no half of a pair") << message(1, QString(1999, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x98\x80") + "b")
                                       << "<b>(14:07) Анна:</b> " + QString(1999, QLatin1Char('a')) + QChar(0x2026);
    // The translation has its own limit, and the closing bracket still follows the ellipsis.
    QTest::newRow("translation cut too") << message(1, "да", false, full + "b") << "<b>(14:07) Анна:</b> да (" + cut + ")";
}

void TestMessageFormat::displayLine()
{
    QFETCH(ContactMessage, message);
    QFETCH(QString, line);
    QCOMPARE(MessageFormat::displayLine(message), line);
}

void TestMessageFormat::ownNameTranslated()
{
    MeTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The name is translated while the line is built, so the translator has to be installed during
    // this call and can go before the comparison.
    const QString line = MessageFormat::displayLine(message(1, "да", true));
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(line, QStringLiteral("<b>(14:07) Me:</b> да"));
}

void TestMessageFormat::smileys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("parsed");
    QTest::addColumn<QString>("removed");

    QTest::newRow("one") << "a{smile1}b" << "a" + smile(1) + "b" << "ab";
    QTest::newRow("capitals") << "{SMILE2}{Smile2}" << smile(2) + smile(2) << "";
    QTest::newRow("all four") << "{smile4}{smile3}{smile2}{smile1}" << smile(4) + smile(3) + smile(2) + smile(1) << "";
    // The number must be 1 to 4 and directly followed by the brace: "{smile12}" is not read as
    // smiley 1 with a 2 after it. Both functions leave such text alone.
    QTest::newRow("other numbers are no tokens") << "{smile5}{smile0}{smile12}" << "{smile5}{smile0}{smile12}"
                                                 << "{smile5}{smile0}{smile12}";
    QTest::newRow("broken tokens") << "{smile1 smile1} {smile}" << "{smile1 smile1} {smile}" << "{smile1 smile1} {smile}";
}

void TestMessageFormat::smileys()
{
    QFETCH(QString, text);
    QFETCH(QString, parsed);
    QFETCH(QString, removed);
    QCOMPARE(MessageFormat::ParseSmiles(text, WORK_DIR), parsed);
    QCOMPARE(MessageFormat::RemoveSmiles(text), removed);
}

void TestMessageFormat::pictureUrlEscaped()
{
    // A working folder holding a quote, a blank, "&" and "<" cannot leave the attribute.
    const QString tag = MessageFormat::ParseSmiles(QStringLiteral("{smile3}"), QStringLiteral("/tmp/a \"b\" & <c>"));
    // Two escapings meet here. The URL encoding turns blanks, quotes and angle brackets into %
    // codes but leaves "&", which the attribute then needs as "&amp;".
    QCOMPARE(tag, QStringLiteral("<img src=\"file:///tmp/a%20%22b%22%20&amp;%20%3Cc%3E/temp/smile3.png\" height=\"50\" "
                                 "width=\"50\" align=\"top\"/> "));
    // The way back: once "&amp;" is read as "&", the URL leads to the original folder.
    QCOMPARE(QUrl(QStringLiteral("file:///tmp/a%20%22b%22%20&%20%3Cc%3E/temp/smile3.png")).toLocalFile(),
             QStringLiteral("/tmp/a \"b\" & <c>/temp/smile3.png"));
}

void TestMessageFormat::speech_data()
{
    QTest::addColumn<QList<ContactInfo>>("contacts");
    QTest::addColumn<bool>("speak");
    QTest::addColumn<QStringList>("spoken");
    QTest::addColumn<qint64>("handled"); // the open chat's newest handled id afterwards (-1: no such entry)

    const qint64 open = 77;
    // After 10 the ids 11 and 13 are new, while 12 is the user's own and is skipped. Message 11 is
    // spoken as its translation, without the smiley, which leaves the blank in "yes ".
    QTest::newRow("closed chat, new messages of others")
        << QList<ContactInfo>{contact(5, ContactInfo::CONTACT_TYPE_PERSON), contact(open, ContactInfo::CONTACT_TYPE_CLOSED_CHAT, 10)}
        << true << QStringList{"yes ", "<b>hi</b> & bye"} << qint64(13);
    // The handled id moves to 13 even in silence, so these messages are not spoken later.
    QTest::newRow("closed chat, not asked to speak")
        << QList<ContactInfo>{contact(open, ContactInfo::CONTACT_TYPE_CLOSED_CHAT, 10)} << false << QStringList()
        << qint64(13);
    QTest::newRow("opened chat: nothing spoken or remembered")
        << QList<ContactInfo>{contact(open, ContactInfo::CONTACT_TYPE_OPENED_CHAT, 10)} << true << QStringList()
        << qint64(-1);
    QTest::newRow("person of the same id: nothing spoken")
        << QList<ContactInfo>{contact(open, ContactInfo::CONTACT_TYPE_PERSON)} << true << QStringList() << qint64(-1);
    // The first matching entry holds 12, so just 13 is new. Had the last entry with 0 been used, 9
    // and 11 would be spoken as well.
    QTest::newRow("first entry of kind 2 with the id counts")
        << QList<ContactInfo>{contact(open, ContactInfo::CONTACT_TYPE_PERSON), contact(open, ContactInfo::CONTACT_TYPE_CLOSED_CHAT, 12),
                              contact(open, ContactInfo::CONTACT_TYPE_CLOSED_CHAT, 0)}
        << true << QStringList{"<b>hi</b> & bye"} << qint64(13);
    // The stored id is above all the ids in the list and must not fall back to 13.
    QTest::newRow("all handled already")
        << QList<ContactInfo>{contact(open, ContactInfo::CONTACT_TYPE_CLOSED_CHAT, 20)} << true << QStringList()
        << qint64(20);
}

void TestMessageFormat::speech()
{
    QFETCH(QList<ContactInfo>, contacts);
    QFETCH(bool, speak);
    QFETCH(QStringList, spoken);
    QFETCH(qint64, handled);

    // Ids 9 (old), 11 (new, translated, a smiley), 12 (own), 13 (new, markup kept as spoken text).
    const QList<ContactMessage> messages{message(9, "old"), message(11, "да {SMILE1}", false, "yes {smile1}"),
                                         message(12, "мой", true), message(13, "<b>hi</b> & bye")};
    // contacts is changed in place by this call. QFETCH made a copy, so the row's own data stays
    // as it was.
    const MessageFormat::MessageLines out = MessageFormat::MessageListToStringList(messages, speak, contacts, 77, WORK_DIR);
    // Lines and phrases differ on purpose: message 13 is escaped for display and spoken as
    // written.
    QCOMPARE(out.lines, (QStringList{"<b>(14:07) Анна:</b> old", "<b>(14:07) Анна:</b> да " + smile(1) + " (yes " + smile(1) + ")",
                                     "<b>(14:07) Я:</b> мой", "<b>(14:07) Анна:</b> &lt;b&gt;hi&lt;/b&gt; &amp; bye"}));
    QCOMPARE(textsOf(out.phrases), spoken);
    // Picks the first closed chat with id 77, as the rows expect of the tested call; -1 stays when
    // there is none.
    qint64 stored = -1;
    for (const ContactInfo &c : qAsConst(contacts)) {
        if (c.type == ContactInfo::CONTACT_TYPE_CLOSED_CHAT && c.id == 77) {
            stored = c.lastReadMessageId;
            break;
        }
    }
    QCOMPARE(stored, handled);
    // Only the open chat's entry is written.
    for (const ContactInfo &c : qAsConst(contacts))
        if (c.type != ContactInfo::CONTACT_TYPE_CLOSED_CHAT)
            QCOMPARE(c.lastReadMessageId, qint64(c.type == ContactInfo::CONTACT_TYPE_OPENED_CHAT ? 10 : 0));
}

// The same contacts list goes through all the calls, so their order matters: the first moves the
// stored id from 0 to 5, the repeat finds nothing above 5, and the longer list adds only message
// 6.
void TestMessageFormat::spokenOnce()
{
    QList<ContactInfo> contacts{contact(3, ContactInfo::CONTACT_TYPE_CLOSED_CHAT)};
    const QList<ContactMessage> first{message(4, "раз"), message(5, "два")};
    QCOMPARE(textsOf(MessageFormat::MessageListToStringList(first, true, contacts, 3, WORK_DIR).phrases),
             (QStringList{"раз", "два"}));
    QCOMPARE(textsOf(MessageFormat::MessageListToStringList(first, true, contacts, 3, WORK_DIR).phrases), QStringList());
    // A later list holding one more message speaks only that one.
    QCOMPARE(textsOf(MessageFormat::MessageListToStringList(first + QList<ContactMessage>{message(6, "три")}, true,
                                                            contacts, 3, WORK_DIR)
                         .phrases),
             QStringList{"три"});
    QCOMPARE(contacts.first().lastReadMessageId, qint64(6));
    // An empty list changes nothing.
    QVERIFY(MessageFormat::MessageListToStringList({}, true, contacts, 3, WORK_DIR).lines.isEmpty());
    QCOMPARE(contacts.first().lastReadMessageId, qint64(6));
}

// Just a QCoreApplication is created, so this test runs without a display; that is enough for
// installing a translator.
QTEST_GUILESS_MAIN(TestMessageFormat)
#include "tst_messageformat.moc"
