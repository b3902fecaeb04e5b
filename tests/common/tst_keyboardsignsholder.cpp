/*
 * Checks the keyboard layouts of KeyboardSignsHolder cell by cell against fixtures that hold the
 * expected tables. The data functions call the getters while the rows are built, so a row carries
 * a finished layout and a fixture name, and the test slot only passes both to compareWithFixture.
 * One set of rows goes through the getters named after a language, another through the ones that
 * take a language number, where numbers without a table must lead to English. Further tests pin
 * single characters that look like letters of another alphabet, and show that returned layouts are
 * independent copies.
 */
#include "keyboardsignsholder.h"
#include "layoutfixture.h"

#include <QFile>
#include <QTextStream>
#include <QtTest>

#include <climits>

using Layout = KeyboardSignsHolder::Layout;
// QFETCH and addColumn need Layout to be known to QMetaType. Qt works that out for its own
// containers once the element type is declared, so declaring the cell is enough.
Q_DECLARE_METATYPE(taqKeyboardButtonData)

namespace {

// Failure messages show the code points beside the text, because a Latin and a Cyrillic letter can
// look the same in the output. Cyrillic К followed by 1 is listed as U+041A U+0031.
QString describe(const taqKeyboardButtonData &cell)
{
    QStringList codes;
    for (const QChar c : cell.text)
        codes << QString("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return QString("text \"%1\" [%2], picture \"%3\", kind %4")
        .arg(cell.text, codes.join(' '), cell.image)
        .arg(cell.kind);
}

// The QVERIFY2 and QCOMPARE macros return from this function only, not from the test that calls
// it. Both callers make the call their last statement; code placed after it would run even when
// the comparison has failed.
void compareWithFixture(const Layout &actual, const QString &fixture)
{
    Layout expected;
    QString error;
    QVERIFY2(loadLayoutFixture(fixture, &expected, &error), qPrintable(error));
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const taqKeyboardButtonData &a = actual.at(i);
        const taqKeyboardButtonData &e = expected.at(i);
        const bool same = a.text == e.text && a.image == e.image && a.kind == e.kind;
        QVERIFY2(same, qPrintable(QString("%1, cell %2: got %3; expected %4")
                                      .arg(fixture).arg(i).arg(describe(a), describe(e))));
    }
}

// The position is the language number that the selecting getters take, and the text is the ending
// used in fixture names: 3 is kaz, as in chat_kaz. The pie table below relies on the same order.
const char *const kLanguageCodes[] = {"rus", "eng", "tur", "kaz", "deu", "fra"};

// Language values no table is made for; they must all give English.
const int kUnknownLanguages[] = {-1, 6, 9, 100, INT_MIN, INT_MAX};

} // namespace

class TestKeyboardSignsHolder : public QObject
{
    Q_OBJECT

private slots:
    void namedLayoutsMatchFixtures_data();
    void namedLayoutsMatchFixtures();
    void languageSelection_data();
    void languageSelection();
    void lookAlikeCharacters_data();
    void lookAlikeCharacters();
    void callsAreIndependent();
    void clearResetsEveryField();
};

void TestKeyboardSignsHolder::namedLayoutsMatchFixtures_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("fixture");
    const KeyboardSignsHolder h;

    QTest::newRow("calibration") << h.getCalibrationKeyboard() << "calibration";
    QTest::newRow("calibration pictures") << h.getCalibrationKeyboardWithPictures() << "calibration_pictures";

    QTest::newRow("chat rus") << h.getRusChatKeyboard() << "chat_rus";
    QTest::newRow("chat eng") << h.getEngChatKeyboard() << "chat_eng";
    QTest::newRow("chat tur") << h.getTurChatKeyboard() << "chat_tur";
    QTest::newRow("chat kaz") << h.getKazChatKeyboard() << "chat_kaz";
    QTest::newRow("chat deu") << h.getDeuChatKeyboard() << "chat_deu";
    QTest::newRow("chat fra") << h.getFraChatKeyboard() << "chat_fra";
    // Both languages share one fixture, so the two additional keyboards must be identical.
    QTest::newRow("additional rus") << h.getRusAdditionalChatKeyboard() << "additional";
    QTest::newRow("additional eng") << h.getEngAdditionalChatKeyboard() << "additional";

    using PieBuilder = Layout (KeyboardSignsHolder::*)() const;
    // Rows follow kLanguageCodes, column 0 is the main keyboard and columns 1 to 6 are the
    // numbered ones. A swapped entry would be compared with the wrong fixture: pie[3][2] is
    // getKazChatPieKeyboard2 and is checked against pie_kaz_2.
    const PieBuilder pie[6][7] = {
        {&KeyboardSignsHolder::getRusChatPieKeyboardMain, &KeyboardSignsHolder::getRusChatPieKeyboard1,
         &KeyboardSignsHolder::getRusChatPieKeyboard2, &KeyboardSignsHolder::getRusChatPieKeyboard3,
         &KeyboardSignsHolder::getRusChatPieKeyboard4, &KeyboardSignsHolder::getRusChatPieKeyboard5,
         &KeyboardSignsHolder::getRusChatPieKeyboard6},
        {&KeyboardSignsHolder::getEngChatPieKeyboardMain, &KeyboardSignsHolder::getEngChatPieKeyboard1,
         &KeyboardSignsHolder::getEngChatPieKeyboard2, &KeyboardSignsHolder::getEngChatPieKeyboard3,
         &KeyboardSignsHolder::getEngChatPieKeyboard4, &KeyboardSignsHolder::getEngChatPieKeyboard5,
         &KeyboardSignsHolder::getEngChatPieKeyboard6},
        {&KeyboardSignsHolder::getTurChatPieKeyboardMain, &KeyboardSignsHolder::getTurChatPieKeyboard1,
         &KeyboardSignsHolder::getTurChatPieKeyboard2, &KeyboardSignsHolder::getTurChatPieKeyboard3,
         &KeyboardSignsHolder::getTurChatPieKeyboard4, &KeyboardSignsHolder::getTurChatPieKeyboard5,
         &KeyboardSignsHolder::getTurChatPieKeyboard6},
        {&KeyboardSignsHolder::getKazChatPieKeyboardMain, &KeyboardSignsHolder::getKazChatPieKeyboard1,
         &KeyboardSignsHolder::getKazChatPieKeyboard2, &KeyboardSignsHolder::getKazChatPieKeyboard3,
         &KeyboardSignsHolder::getKazChatPieKeyboard4, &KeyboardSignsHolder::getKazChatPieKeyboard5,
         &KeyboardSignsHolder::getKazChatPieKeyboard6},
        {&KeyboardSignsHolder::getDeuChatPieKeyboardMain, &KeyboardSignsHolder::getDeuChatPieKeyboard1,
         &KeyboardSignsHolder::getDeuChatPieKeyboard2, &KeyboardSignsHolder::getDeuChatPieKeyboard3,
         &KeyboardSignsHolder::getDeuChatPieKeyboard4, &KeyboardSignsHolder::getDeuChatPieKeyboard5,
         &KeyboardSignsHolder::getDeuChatPieKeyboard6},
        {&KeyboardSignsHolder::getFraChatPieKeyboardMain, &KeyboardSignsHolder::getFraChatPieKeyboard1,
         &KeyboardSignsHolder::getFraChatPieKeyboard2, &KeyboardSignsHolder::getFraChatPieKeyboard3,
         &KeyboardSignsHolder::getFraChatPieKeyboard4, &KeyboardSignsHolder::getFraChatPieKeyboard5,
         &KeyboardSignsHolder::getFraChatPieKeyboard6},
    };
    for (int language = 0; language < 6; ++language) {
        for (int level = 0; level <= 6; ++level) {
            const QString fixture = QString("pie_%1_%2").arg(kLanguageCodes[language])
                                        .arg(level == 0 ? QString("main") : QString::number(level));
            QTest::newRow(qPrintable(fixture)) << (h.*pie[language][level])() << fixture;
        }
    }

    QTest::newRow("three-keyboard 0") << h.getRusThreeKeybChatKeyboard0() << "threekeyb_0";
    QTest::newRow("three-keyboard 1") << h.getRusThreeKeybChatKeyboard1() << "threekeyb_1";
    QTest::newRow("three-keyboard 2") << h.getRusThreeKeybChatKeyboard2() << "threekeyb_2";

    // Four languages are covered here and three for the body keyboards; languageSelection_data
    // expects the English table for the rest.
    QTest::newRow("game rus") << h.getRusGameKeyboard() << "game_rus";
    QTest::newRow("game eng") << h.getEngGameKeyboard() << "game_eng";
    QTest::newRow("game tur") << h.getTurGameKeyboard() << "game_tur";
    QTest::newRow("game kaz") << h.getKazGameKeyboard() << "game_kaz";

    QTest::newRow("body rus") << h.getRusBodySchemeKeyboard() << "body_rus";
    QTest::newRow("body eng") << h.getEngBodySchemeKeyboard() << "body_eng";
    QTest::newRow("body kaz") << h.getKazBodySchemeKeyboard() << "body_kaz";
    QTest::newRow("body parted rus") << h.getRusBodySchemePartedKeyboard() << "bodyparted_rus";
    QTest::newRow("body parted eng") << h.getEngBodySchemePartedKeyboard() << "bodyparted_eng";
    QTest::newRow("body parted kaz") << h.getKazBodySchemePartedKeyboard() << "bodyparted_kaz";
}

void TestKeyboardSignsHolder::namedLayoutsMatchFixtures()
{
    QFETCH(Layout, layout);
    QFETCH(QString, fixture);
    compareWithFixture(layout, fixture);
}

// The selecting operations, for every language value they know and for values they do not.
void TestKeyboardSignsHolder::languageSelection_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("fixture");
    const KeyboardSignsHolder h;

    // Twelve language numbers, six known and six unknown, with 19 rows each (11 of them pie
    // levels) make 228 rows.
    QList<int> languages;
    for (int language = 0; language < 6; ++language)
        languages << language;
    for (int language : kUnknownLanguages)
        languages << language;

    // The fixture of the language when the family has a table for it, else the English one.
    auto own = [](int language, std::initializer_list<int> tables) {
        // The number is used as an index only after it was found in the list, so -1 or INT_MAX
        // never reaches kLanguageCodes. With the game list {0, 2, 3}, language 2 gives tur and
        // language 4 gives eng.
        for (int t : tables)
            if (t == language)
                return QString(kLanguageCodes[language]);
        return QString("eng");
    };

    for (int language : languages) {
        const QString tag = QString("language %1").arg(language);
        const QString chat = own(language, {0, 1, 2, 3, 4, 5});
        QTest::newRow(qPrintable(tag + ", chat")) << h.getChatKeyboard(language) << "chat_" + chat;
        QTest::newRow(qPrintable(tag + ", additional")) << h.getAdditionalChatKeyboard(language) << "additional";
        // -1 and 7 lie just outside the range 1 to 6 and, like 0 and the int limits, must give the
        // main keyboard. Language 9 with level 7 therefore expects pie_eng_main.
        for (int level : {-1, 0, 1, 2, 3, 4, 5, 6, 7, INT_MIN, INT_MAX}) {
            const QString sub = level >= 1 && level <= 6 ? QString::number(level) : QString("main");
            QTest::newRow(qPrintable(tag + QString(", pie level %1").arg(level)))
                << h.getChatPieKeyboardMain(language, level) << QString("pie_%1_%2").arg(chat, sub);
        }
        // The three-keyboard layouts do not depend on the language: each language number must give
        // the same table, unknown ones included.
        QTest::newRow(qPrintable(tag + ", three-keyboard 0")) << h.getThreeKeybChatKeyboard0(language) << "threekeyb_0";
        QTest::newRow(qPrintable(tag + ", three-keyboard 1")) << h.getThreeKeybChatKeyboard1(language) << "threekeyb_1";
        QTest::newRow(qPrintable(tag + ", three-keyboard 2")) << h.getThreeKeybChatKeyboard2(language) << "threekeyb_2";
        QTest::newRow(qPrintable(tag + ", game"))
            << h.getGameKeyboard(language) << "game_" + own(language, {0, 2, 3});
        QTest::newRow(qPrintable(tag + ", body"))
            << h.getBodySchemeKeyboard(language) << "body_" + own(language, {0, 3});
        QTest::newRow(qPrintable(tag + ", body parted"))
            << h.getBodySchemePartedKeyboard(language) << "bodyparted_" + own(language, {0, 3});
    }
}

void TestKeyboardSignsHolder::languageSelection()
{
    QFETCH(Layout, layout);
    QFETCH(QString, fixture);
    compareWithFixture(layout, fixture);
}

// Letters that look like letters of another script; the screens match some of these captions exactly.
void TestKeyboardSignsHolder::lookAlikeCharacters_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("text");
    // Expected texts are mostly written as code points, since a literal letter in the source would
    // not show which alphabet it belongs to.
    const KeyboardSignsHolder h;

    // Latin C is U+0043; the Cyrillic letter of the same shape is U+0421, which the greeting row
    // further down uses.
    QTest::newRow("kazakh chat C is Latin") << h.getKazChatKeyboard() << 3 << QString(QChar(0x0043));
    QTest::newRow("kazakh chat Y(Ь) is Latin Y")
        << h.getKazChatKeyboard() << 14 << QString::fromUtf16(u"\u0059(\u042C)");
    QTest::newRow("kazakh chat I(Ч) is Latin I")
        << h.getKazChatKeyboard() << 26 << QString::fromUtf16(u"\u0049(\u0427)");
    QTest::newRow("kazakh chat Ң is Cyrillic") << h.getKazChatKeyboard() << 25 << QString(QChar(0x04A2));
    QTest::newRow("kazakh greeting has Cyrillic Ә and І")
        << h.getKazChatKeyboard() << 0
        << QString::fromUtf16(u"\u0421\u04D8\u041B\u0415\u041C\u0415\u0422\u0421\u0406\u0417 \u0411\u0415!");
    QTest::newRow("german capital sharp s") << h.getDeuChatKeyboard() << 24 << QString(QChar(0x1E9E));
    // Turkish has two capital letters here: the dotted one is U+0130, the dotless one in the next
    // row is the plain ASCII I, U+0049.
    QTest::newRow("turkish dotted I") << h.getTurChatKeyboard() << 13 << QString(QChar(0x0130));
    QTest::newRow("turkish dotless capital I") << h.getTurChatKeyboard() << 12 << QString("I");
    QTest::newRow("kazakh pie group 1 caption")
        << h.getChatPieKeyboardMain(3, 0) << 1
        << QString::fromUtf16(u"\u04E8 \u0418 \u0043 \u049A \u0423 \u0410");
    QTest::newRow("kazakh pie Ң(Ц)") << h.getChatPieKeyboardMain(3, 4) << 5 << QString::fromUtf16(u"\u04A2(\u0426)");
    // 4 * 13 + 2 is cell 54, that is row 4 and column 2 counted from zero in rows of 13. The K is
    // Latin here and in three-keyboard 2, but Cyrillic in three-keyboard 1.
    QTest::newRow("three-keyboard 0 Latin K2") << h.getThreeKeybChatKeyboard0(0) << 4 * 13 + 2 << QString("K2");
    QTest::newRow("three-keyboard 1 Cyrillic К1")
        << h.getThreeKeybChatKeyboard1(0) << 4 * 13 + 6 << QString::fromUtf16(u"\u041A1");
    QTest::newRow("three-keyboard 2 Latin K1") << h.getThreeKeybChatKeyboard2(0) << 4 * 13 + 11 << QString("K1");
    QTest::newRow("kazakh game Є") << h.getKazGameKeyboard() << 1 << QString(QChar(0x0404));
    QTest::newRow("kazakh throat with Latin Y")
        << h.getKazBodySchemeKeyboard() << 1 << QString::fromUtf16(u"\u0416\u0059\u041B\u0414\u042B\u0420\u0423");
}

void TestKeyboardSignsHolder::lookAlikeCharacters()
{
    QFETCH(Layout, layout);
    QFETCH(int, cell);
    QFETCH(QString, text);
    QVERIFY(cell < layout.size());
    QVERIFY2(layout.at(cell).text == text, qPrintable(describe(layout.at(cell))));
}

void TestKeyboardSignsHolder::callsAreIndependent()
{
    const KeyboardSignsHolder h;
    Layout first = h.getChatKeyboard(0);
    const Layout second = h.getChatKeyboard(0);
    QCOMPARE(first, second);
    // The changes touch a caption, a kind and the length of one returned layout. A later call must
    // still equal the untouched second copy, which would fail if the getter handed out shared data
    // that can be written.
    first[1].text = "X";
    first[2].kind = 2;
    first.removeLast();
    QCOMPARE(h.getChatKeyboard(0), second);
    QCOMPARE(second.size(), 45);
    QCOMPARE(second.at(1).text, QString::fromUtf16(u"\u0410"));
}

void TestKeyboardSignsHolder::clearResetsEveryField()
{
    taqKeyboardButtonData cell;
    // Each field gets a value other than its cleared one, or a field that clear() forgets would go
    // unnoticed. The copy is taken earlier and has to keep its values, as cells are plain values.
    cell.text = "A";
    cell.image = "qrc:/PICTURES/space.svg";
    cell.kind = 2;
    const taqKeyboardButtonData copy = cell;
    cell.clear();
    QVERIFY(cell.text.isEmpty());
    QVERIFY(cell.image.isEmpty());
    QCOMPARE(cell.kind, 0);
    QCOMPARE(copy.text, QString("A"));
    QCOMPARE(copy.kind, 2);
}

// No application object is created, so the holder has to work without one.
QTEST_APPLESS_MAIN(TestKeyboardSignsHolder)
#include "tst_keyboardsignsholder.moc"
