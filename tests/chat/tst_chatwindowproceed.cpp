// The matrix chat keyboard and the note keyboard against the fake hub and the real screen document
// (offscreen): editing with the Kazakh second letters, restoring a parked text, predictions on the
// phrase cells, and what each command cell does to the message, the parked text and the notes.
#include <QtTest>
#include <QFileInfo>
#include <QDir>

#include <memory>

#include "basechatwindowproceed.h"
#include "segmentkinds.h"
#include "chatnoteswindowproceed.h"
#include "chatwindowproceed.h"
#include "cnotesmanager.h"
#include "fakehub.h"
#include "keyboardsignsholder.h"
#include "qmlscreen.h"

namespace {

// The language numbers are used in two places: as the hub's config.language in open(), and as the
// argument of getChatKeyboard when a case looks up captions itself.
constexpr int RUSSIAN = 0;
constexpr int KAZAKH = 3;
// This id does not fit in 32 bits: narrowed to an int it would become 0x12345678, the id of
// another contact.
constexpr qint64 CONTACT = Q_INT64_C(0x7fffffff12345678);

// The layout cell whose caption is the pair caption whose second letter is given.
int pairCell(const QString &second)
{
    // Returns the position in the Kazakh layout, which the cases pass to choose() as the cell's
    // id, or -1 when no caption matches.
    const KeyboardSignsHolder::Layout layout = KeyboardSignsHolder().getChatKeyboard(KAZAKH);
    // A pair caption has four characters, the first letter and the second in brackets. For "Ф" the
    // cell "Ө(Ф)" matches: its size is 4 and mid(1) gives "(Ф)". The size test keeps phrases and
    // plain letters out.
    for (int i = 0; i < layout.size(); ++i) {
        if (layout.at(i).text.size() == 4 && layout.at(i).text.mid(1) == QStringLiteral("(%1)").arg(second))
            return i;
    }
    return -1;
}

} // namespace

class TestChatWindowProceed : public QObject
{
    Q_OBJECT

private:
    // The keyboard receives a bare pointer to the hub, so the hub has to outlive it. The order of
    // these members gives that on destruction, and cleanup() keeps the same order by hand.
    std::unique_ptr<FakeHub> m_hub;
    std::unique_ptr<QmlScreen> m_screen;
    std::unique_ptr<ChatWindowProceed> m_proceed;

    // Builds a fresh hub and keyboard for one case and shows the keyboard once. It relies on
    // cleanup() having dropped the previous keyboard, because the old hub is destroyed on the
    // first line. With notes set, the contact is 0 and the note keyboard takes the place of the
    // chat one.
    void open(int language, bool notes = false)
    {
        m_hub = std::make_unique<FakeHub>();
        m_hub->m_config.language = language;
        m_hub->m_currentContactId = notes ? 0 : CONTACT;
        m_hub->m_currentContactType = 3;
        // One screen serves every case: each showing loads its layout afresh.
        if (!m_screen) {
            m_screen = std::make_unique<QmlScreen>(QUrl(QStringLiteral("qrc:/QML/chatwindow.qml")));
            QVERIFY2(m_screen->isReady(), qPrintable(m_screen->errorString()));
            m_screen->call("init");
        }
        // The screen is shared, so the input field may still hold the text of the case before; it
        // is emptied before the new keyboard is shown.
        m_screen->call("setInputText", {QString()});
        // A new hub knows nothing of the shared screen, so it gets the root before the keyboard is
        // built on it and shown.
        m_hub->m_root = m_screen->root();
        // Both keyboards are held through the chat keyboard's type, so a case can run the same
        // steps on either.
        m_proceed.reset(notes ? new ChatNotesWindowProceed(m_hub.get()) : new ChatWindowProceed(m_hub.get()));
        m_proceed->prepareBeforeShow();
    }
    // Goes straight to the second half of a click, where a cell does its work, without the state
    // checks of onButtonClick, which phaseOne() covers.
    void choose(int id) { m_proceed->onAfterButtonClick(id); }
    // Asks the screen and not the layout table, so it gives what the user sees now, with
    // predictions and a switch to the numbers layout taken into account.
    QString caption(int id) { return m_screen->call("getBtnText", {id}).toString(); }

private slots:
    // Runs after every case and every data row. The keyboard goes first because it was given the
    // hub's pointer; the screen stays for the next row.
    void cleanup()
    {
        m_proceed.reset();
        m_hub.reset();
    }
    void cleanupTestCase() { m_screen.reset(); }

    void kazakhPairsAreTheLayoutsCaptions();
    void editing_data();
    void editing();
    void blankRule_data();
    void blankRule();
    void restoring_data();
    void restoring();
    void predictions_data();
    void predictions();
    void latePredictionIsDropped();
    void predictionWithLeadingBlank();
    void markupStaysText();
    void personAndChatOfOneNumberKeepTheirDrafts();
    void commandCells_data();
    void commandCells();
    void numbersLayout();
    void numbersLayoutParksEveryChange_data();
    void numbersLayoutParksEveryChange();
    void addToNotes_data();
    void addToNotes();
    void addToNotesWithoutAnAccount_data();
    void addToNotesWithoutAnAccount();
    void noteKeyboardRefuses();
    void emulation();
    void phaseOne();
};

void TestChatWindowProceed::kazakhPairsAreTheLayoutsCaptions()
{
    // Ties two separate tables together, the second-letter rules and the layout: a caption changed
    // in one alone would leave a pair cell whose second press finds no rule.
    const KeyboardSignsHolder::Layout layout = KeyboardSignsHolder().getChatKeyboard(KAZAKH);
    QStringList captions;
    for (const auto &cell : layout)
        captions << cell.text;
    // Each rule's pair caption is a cell of the layout, or (Ң) its first letter is a plain cell.
    for (const auto &rule : BaseChatWindowProceed::kazakhSecondLetters()) {
        QVERIFY2(captions.contains(rule.caption) || captions.contains(rule.first), qPrintable(rule.caption));
        QCOMPARE(rule.caption.left(1), rule.first);
    }
    // The Latin capitals, as the layout writes them.
    QCOMPARE(layout.at(pairCell(QStringLiteral("Ь"))).text.at(0), QChar(0x59));
    QCOMPARE(layout.at(pairCell(QStringLiteral("Ч"))).text.at(0), QChar(0x49));
}

// Steps: "c:X" the Kazakh pair cell with second letter X, "l:T" the letter T typed,
// "s" the first smiley, "e" erase.
void TestChatWindowProceed::editing_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");
    // One digit for each segment of the message, 1 for a smiley and 0 for text. Typed letters join
    // the text segment before them, so "ФӨ" is "0", while a smiley followed by a letter is "10".
    QTest::addColumn<QString>("kinds");

    QTest::newRow("Ө twice") << KAZAKH << QStringList{"c:Ф", "c:Ф"} << "Ф" << "0";
    // The first press adds Ө, the second turns it into Ф, and the third finds Ф at the end, not Ө,
    // so it adds a new Ө: "ФӨ".
    QTest::newRow("Ө three times") << KAZAKH << QStringList{"c:Ф", "c:Ф", "c:Ф"} << "ФӨ" << "0";
    // The replacement works inside the text segment after the smiley and leaves the smiley alone.
    QTest::newRow("after a smiley") << KAZAKH << QStringList{"s", "c:Ф", "c:Ф"} << "{smile1}Ф" << "10";
    QTest::newRow("I once") << KAZAKH << QStringList{"c:Ч"} << "I" << "0";
    QTest::newRow("I twice") << KAZAKH << QStringList{"c:Ч", "c:Ч"} << "Ч" << "0";
    QTest::newRow("Y twice") << KAZAKH << QStringList{"c:Ь", "c:Ь"} << "Ь" << "0";
    // The rule looks at the letter and not at the cell, so a plain Ң typed twice becomes Ц without
    // any pair caption.
    QTest::newRow("plain Ң after Ң") << KAZAKH << QStringList{"l:Ң", "l:Ң"} << "Ц" << "0";
    // The replacement belongs to the Kazakh keyboard: the same two letters under another language
    // are both kept.
    QTest::newRow("other language") << RUSSIAN << QStringList{"l:Ө", "l:Ө"} << "ӨӨ" << "0";
    QTest::newRow("erase a letter") << RUSSIAN << QStringList{"l:П", "l:Р", "e"} << "П" << "0";
    // Erasing the last letter of a segment removes the segment too, so the kinds are empty and no
    // empty text segment stays behind.
    QTest::newRow("erase the segment") << RUSSIAN << QStringList{"l:П", "l:Р", "e", "e"} << "" << "";
    QTest::newRow("erase a smiley") << RUSSIAN << QStringList{"l:П", "s", "e"} << "П" << "0";
    QTest::newRow("erase empty") << RUSSIAN << QStringList{"e"} << "" << "";
}

void TestChatWindowProceed::editing()
{
    QFETCH(int, language);
    QFETCH(QStringList, steps);
    open(language);
    for (const QString &step : steps) {
        if (step.startsWith("c:")) {
            // The row names a letter and the cell is looked up, so the rows hold when the layout's
            // order changes.
            const int cell = pairCell(step.mid(2));
            QVERIFY(cell >= 0);
            choose(cell);
        } else if (step.startsWith("l:")) {
            // Skips the cells and hands the letter to the message directly, which allows letters
            // the layout has no plain cell for.
            m_proceed->addLetterToMessage(step.mid(2));
        } else if (step == "s") {
            m_proceed->addImageToMessage("{smile1}");
        } else {
            m_proceed->removLastFromMessage();
        }
    }
    QTEST(m_proceed->getInputText(), "text");
    QTEST(segmentKinds(m_proceed->message()), "kinds");
}

void TestChatWindowProceed::blankRule_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kinds");
    // A blank is added unless the message already ends in one, and an empty message gets one as
    // well. After a smiley the blank opens a new text segment, after a word it joins the word's
    // segment.
    QTest::newRow("empty") << "" << " " << "0";
    QTest::newRow("after a smiley") << "s" << "{smile1} " << "10";
    QTest::newRow("after a blank") << "a " << "a " << "0";
    QTest::newRow("after a word") << "a" << "a " << "0";
}

void TestChatWindowProceed::blankRule()
{
    QFETCH(QString, start);
    open(RUSSIAN);
    if (start == "s")
        m_proceed->addImageToMessage("{smile1}");
    else if (!start.isEmpty())
        m_proceed->addLetterToMessage(start);
    m_proceed->checkLastSpaceOnMessage();
    QTEST(m_proceed->getInputText(), "text");
    QTEST(segmentKinds(m_proceed->message()), "kinds");
}

void TestChatWindowProceed::restoring_data()
{
    QTest::addColumn<QString>("parked");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kinds");
    // Smiley tokens are recognised in any case and come back in lower case. Restored text is cut
    // into one segment per character, unlike typed text: the smiley, "a" and "b" give "100".
    QTest::newRow("capital token") << "{SMILE2}ab" << "{smile2}ab" << "100";
    // The token has the right shape but names no smiley, so its eight characters stay as eight
    // text segments.
    QTest::newRow("no such smiley") << "{smile5}" << "{smile5}" << "00000000";
    QTest::newRow("token cut short") << "x{smile" << "x{smile" << "0000000";
    QTest::newRow("digit zero") << "{Smile0}" << "{smile0}" << "1";
}

void TestChatWindowProceed::restoring()
{
    QFETCH(QString, parked);
    open(RUSSIAN);
    // open() has already shown the keyboard with nothing parked, so the text is parked now and the
    // keyboard is shown a second time to pick it up.
    m_hub->m_interruptedMessages[m_hub->currentConversation()] = parked;
    m_proceed->prepareBeforeShow();
    QTEST(m_proceed->getInputText(), "text");
    QTEST(segmentKinds(m_proceed->message()), "kinds");
    // The field shows the restored text; a refused token stays text in it.
    if (parked.contains("5"))
        QVERIFY(m_screen->call("getInputText").toString().contains("{smile5}"));
    // Each erase takes one character (or the smiley).
    const int before = m_proceed->message().size();
    // Cell 42 is the erase cell of the letter layout. With one segment per character each erase
    // takes a whole segment: "{smile2}ab" goes from 3 segments to 2.
    choose(42);
    QCOMPARE(m_proceed->message().size(), before - 1);
}

void TestChatWindowProceed::predictions_data()
{
    QTest::addColumn<QStringList>("predicts");
    QTest::addColumn<QStringList>("captions");
    // Fewer than three predictions do not fill the three phrase cells, so the standing phrases
    // stay on all of them.
    QTest::newRow("two") << QStringList{"A", "B"} << QStringList{"ПРИВЕТ!", "КАК ДЕЛА?", "ОТЛИЧНО"};
    // A caption is the typed beginning with the prediction behind it: "ПР" and "ИВЕТ" show
    // "ПРИВЕТ". The next row adds a fourth prediction, which has no cell and is left out.
    QTest::newRow("three") << QStringList{"ИВЕТ", "ОСТИ", "ОШУ"} << QStringList{"ПРИВЕТ", "ПРОСТИ", "ПРОШУ"};
    QTest::newRow("four") << QStringList{"ИВЕТ", "ОСТИ", "ОШУ", "ИХОДИ"} << QStringList{"ПРИВЕТ", "ПРОСТИ", "ПРОШУ"};
}

void TestChatWindowProceed::predictions()
{
    QFETCH(QStringList, predicts);
    QFETCH(QStringList, captions);
    open(RUSSIAN);
    m_proceed->onPredictsReceived(predicts, false, predicts.size() < 3 ? "" : "ПР");
    // The phrase cells are 0, 9 and 18, in the order of the predictions.
    QCOMPARE((QStringList{caption(0), caption(9), caption(18)}), captions);
    // Back from the numbers layout, the same captions.
    choose(41);
    // Cell 41 opened the numbers layout, where 29 is the cell that leads back. The ids mean other
    // cells there, so the two numbers cannot be swapped.
    choose(29);
    QCOMPARE((QStringList{caption(0), caption(9), caption(18)}), captions);
    if (predicts.size() >= 3) {
        // The phrase cell inserts the prediction alone, not the word its caption shows.
        m_proceed->addLetterToMessage("ПР");
        // Cell 9 shows "ПРОСТИ", but "ПР" is already in the message. Inserting only "ОСТИ" gives
        // the whole word; inserting the caption would give "ПРПРОСТИ".
        choose(9);
        QCOMPARE(m_proceed->getInputText(), QStringLiteral("ПРОСТИ"));
        QCOMPARE(m_hub->m_interruptedMessages.value(m_hub->currentConversation()), QStringLiteral("ПРОСТИ"));
    }
}

void TestChatWindowProceed::latePredictionIsDropped()
{
    open(RUSSIAN);
    // 3500 is past the time an answer may take, while the 2900 further down is still within it, so
    // the limit lies between the two.
    m_hub->advance(3500);
    m_proceed->onPredictsReceived({"ИВЕТ", "ОСТИ", "ОШУ"}, false, "ПР");
    QCOMPARE(caption(0), QStringLiteral("ПРИВЕТ!"));
    // A later redraw must not bring the late answer out either, as it would if the answer had been
    // stored and only its first drawing skipped.
    m_proceed->updatePredicts();
    QCOMPARE(caption(0), QStringLiteral("ПРИВЕТ!"));
    // The phrase cell types what it shows, never the late answer.
    choose(0);
    QCOMPARE(m_proceed->getInputText(), QStringLiteral("ПРИВЕТ!"));
    // Back from the numbers layout the cells still show what they type.
    choose(41);
    choose(29);
    QCOMPARE(caption(9), QStringLiteral("КАК ДЕЛА?"));
    // A typing step restarts the clock: the next answer is drawn at once, and typed as drawn.
    choose(1);
    m_hub->advance(2900);
    m_proceed->onPredictsReceived({"X", "Y", "Z"}, false, "W");
    // "W" and "Z" are shown together as "WZ", but the press below adds only "Z", because the
    // caption's beginning counts as typed already.
    QCOMPARE(caption(18), QStringLiteral("WZ"));
    const QString before = m_proceed->getInputText();
    choose(18);
    QCOMPARE(m_proceed->getInputText(), before + QStringLiteral("Z"));
}

void TestChatWindowProceed::predictionWithLeadingBlank()
{
    open(RUSSIAN);
    m_proceed->addLetterToMessage("ПРИВЕТ");
    // The predictions are next words that bring their own blank. " КАК" is taken with its blank
    // after "ПРИВЕТ"; once a blank has been typed, " ТЫ" must lose its own, or the message would
    // hold two in a row.
    m_proceed->onPredictsReceived({" КАК", " ТЫ", " ДА"}, true, "");
    choose(0);
    QCOMPARE(m_proceed->getInputText(), QStringLiteral("ПРИВЕТ КАК"));
    m_proceed->addLetterToMessage(" ");
    choose(9);
    QCOMPARE(m_proceed->getInputText(), QStringLiteral("ПРИВЕТ КАК ТЫ"));
}

void TestChatWindowProceed::markupStaysText()
{
    open(RUSSIAN);
    // Predictions come from outside the program and may contain markup characters. The caption,
    // the message and the input field each have to show them as characters.
    m_proceed->onPredictsReceived({"<b>X</b>", "&amp;", "<img src=x>"}, false, "");
    QCOMPARE(caption(0), QStringLiteral("<b>X</b>"));
    QQuickItem *cell = m_screen->cell(0);
    QVERIFY(cell);
    QObject *text = cell->findChild<QObject *>("caption");
    QVERIFY(text);
    QCOMPARE(text->property("textFormat").toInt(), 0); // Text.PlainText
    choose(0);
    QCOMPARE(m_proceed->getInputText(), QStringLiteral("<b>X</b>"));
    // The field holds rich text, so "<b>" has to arrive there escaped. The message itself keeps
    // the plain characters, as the check above shows.
    const QString field = m_screen->call("getInputText").toString();
    QVERIFY2(field.contains("&lt;b&gt;X&lt;/b&gt;"), qPrintable(field));
}

// Persons and chats are numbered apart on the server: what is typed for person 101 is never shown
// on, nor sent to, chat 101.
void TestChatWindowProceed::personAndChatOfOneNumberKeepTheirDrafts()
{
    open(RUSSIAN);
    const KeyboardSignsHolder::Layout layout = KeyboardSignsHolder().getChatKeyboard(RUSSIAN);
    // Types by pressing the cells whose captions are the letters, because a pressed cell also
    // parks the text, which this case depends on.
    const auto type = [&](const QString &letters) {
        for (const QChar letter : letters) {
            int cell = -1;
            for (int i = 0; i < layout.size() && cell < 0; ++i) {
                if (layout.at(i).text == QString(letter))
                    cell = i;
            }
            QVERIFY(cell >= 0);
            choose(cell);
        }
    };
    // Changes the contact under a living keyboard and shows it again, as when the user moves
    // between conversations. The number stays 101 and only the kind differs, so only the kind can
    // keep the drafts apart.
    const auto showFor = [&](int kind) {
        m_hub->m_currentContactId = 101;
        m_hub->m_currentContactType = kind;
        m_proceed->prepareBeforeShow();
    };
    showFor(ContactInfo::CONTACT_TYPE_PERSON);
    type(QStringLiteral("ПИН"));
    QCOMPARE(m_proceed->getInputText(), QStringLiteral("ПИН"));
    showFor(ContactInfo::CONTACT_TYPE_CLOSED_CHAT);
    QVERIFY(m_proceed->getInputText().isEmpty());
    type(QStringLiteral("ДА"));
    showFor(ContactInfo::CONTACT_TYPE_PERSON);
    QCOMPARE(m_proceed->getInputText(), QStringLiteral("ПИН"));
    // The keys are written out instead of taken from currentConversation(), so a hub that gave
    // both conversations one key could not pass.
    QCOMPARE(m_hub->m_interruptedMessages.value({ConversationKey::CHAT, 101}), QStringLiteral("ДА"));
    QCOMPARE(m_hub->m_interruptedMessages.value({ConversationKey::PERSON, 101}), QStringLiteral("ПИН"));
}

void TestChatWindowProceed::commandCells_data()
{
    QTest::addColumn<bool>("notes");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("text");   // "+" stands for the cell's caption
    QTest::addColumn<QString>("parked");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("info");

    // The forwarded note waiting in the conversation. A row that expects "" instead says that the
    // command forgets it.
    const QString note = QStringLiteral("forwarded");
    // A letter is added and parked at once. The history row parks "ab" as well before it leaves,
    // and keeps the note waiting.
    QTest::newRow("letter") << false << 1 << 5 << "" << "ab+" << "ab+" << note << "";
    QTest::newRow("history") << false << 36 << 0 << "showNewWindow(4)" << "ab" << "ab" << note << "";
    QTest::newRow("erase") << false << 42 << 5 << "" << "a" << "a" << note << "";
    // Sending empties the message, the parked text and the waiting note together.
    QTest::newRow("send") << false << 43 << 5 << "" << "" << "" << "" << "";
    // Leaving for the contacts parks the message but drops the forwarded note, unlike the history
    // cell.
    QTest::newRow("contacts") << false << 44 << 0 << "showNewWindow(3)" << "ab" << "ab" << "" << "";
    // Switching the layout parks nothing: "ab" stays in the message while "old" stays parked.
    // Parking begins with the next change.
    QTest::newRow("numbers") << false << 41 << 1 << "" << "ab" << "old" << note << "";
    QTest::newRow("notes: letter") << true << 1 << 5 << "" << "ab+" << "ab+" << note << "";
    // A refusal changes nothing but the state and the information text, so the message and the
    // older parked text both stay.
    QTest::newRow("notes: history") << true << 36 << 7 << "" << "ab" << "old" << note
                                    << "Истории сообщений с блокнотом не существует.";
    QTest::newRow("notes: send") << true << 43 << 7 << "" << "ab" << "old" << note
                                 << "Нельзя отправлять сообщения из блокнота";
    QTest::newRow("notes: back") << true << 44 << 0 << "showNewWindow(19)" << "ab" << "ab" << "" << "";
}

void TestChatWindowProceed::commandCells()
{
    QFETCH(bool, notes);
    QFETCH(int, cell);
    QFETCH(QString, text);
    QFETCH(QString, parked);
    open(RUSSIAN, notes);
    // "old" differs from the message "ab", so each row can tell a command that parks from one that
    // leaves the parked text alone.
    m_hub->m_interruptedMessages[m_hub->currentConversation()] = "old";
    m_hub->m_interruptedNotes[m_hub->currentConversation()] = "forwarded";
    // Sets the message directly, since typing it through the cells would overwrite the "old" just
    // parked.
    m_proceed->m_message = BaseChatWindowProceed::cutParkedText("ab");
    // Read before the press, because cell 41 swaps the layout and its caption would then be
    // another cell's.
    const QString letter = caption(cell);
    // Drops what open() recorded, so the window column sees only the calls of this one press.
    m_hub->clearCalls();
    choose(cell);
    QTEST(m_proceed->m_requestedStateId, "state");
    QTEST(m_hub->calls({"showNewWindow"}).join(","), "window");
    QCOMPARE(m_proceed->getInputText(), text.replace("+", letter));
    QCOMPARE(m_hub->m_interruptedMessages.value(m_hub->currentConversation()), parked.replace("+", letter));
    QTEST(m_hub->m_interruptedNotes.value(m_hub->currentConversation()), "note");
    QTEST(m_proceed->m_infoText, "info");
}

void TestChatWindowProceed::numbersLayout()
{
    open(RUSSIAN);
    choose(41);
    QCOMPARE(m_proceed->m_mode, 1);
    QCOMPARE(m_proceed->m_rows, 5);
    QCOMPARE(m_proceed->m_cols, 6);
    // The button count stays at 45, the 5x9 of the letter layout, although the 5x6 grid uses only
    // 30 of them.
    QCOMPARE(m_proceed->m_buttonCount, 45);
    QVERIFY(m_hub->logLines().join("").contains("\tМатрица: 5x6\n\tКоличество кнопок: 45\n"));
    // 30 active cells renumbered 0 to 29, the 15 placeholders without an id.
    QCOMPARE(caption(17), QStringLiteral("||"));
    QVERIFY(m_screen->cell(29));
    QVERIFY(!m_screen->cell(30));
    // With six cells in a row, 4 and 5 end the first row and 10 and 11 the second; they hold
    // smileys 1 to 4 in that order.
    for (int id : {4, 5, 10, 11})
        choose(id);
    QCOMPARE(m_proceed->getInputText(), QStringLiteral("{smile1}{smile2}{smile3}{smile4}"));
    QCOMPARE(segmentKinds(m_proceed->message()), QStringLiteral("1111"));
    QCOMPARE(m_hub->m_interruptedMessages.value(m_hub->currentConversation()), QStringLiteral("{smile1}{smile2}{smile3}{smile4}"));
    // Erase is cell 27 on this layout, the number that adds to the notes on the letter layout.
    choose(27);
    QCOMPARE(m_proceed->getInputText(), QStringLiteral("{smile1}{smile2}{smile3}"));
    // The pause cell parks and leaves.
    choose(17);
    QCOMPARE(m_hub->calls({"showNewWindow"}), QStringList{"showNewWindow(18)"});
    QCOMPARE(m_hub->m_interruptedMessages.value(m_hub->currentConversation()), QStringLiteral("{smile1}{smile2}{smile3}"));
    choose(29);
    QCOMPARE(m_proceed->m_mode, 0);
    QCOMPARE(m_proceed->m_requestedStateId, 1);
    QCOMPARE(m_proceed->m_rows, 5);
    QCOMPARE(m_proceed->m_cols, 9);
}

void TestChatWindowProceed::numbersLayoutParksEveryChange_data()
{
    QTest::addColumn<bool>("notes");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("added"); // empty: the cell's caption
    for (bool notes : {false, true}) {
        const QByteArray keyboard = notes ? "notes: " : "chat: ";
        QTest::newRow(keyboard + "digit") << notes << 0 << "";
        QTest::newRow(keyboard + "sign") << notes << 20 << "";
        QTest::newRow(keyboard + "first smiley") << notes << 4 << "{smile1}";
        QTest::newRow(keyboard + "fourth smiley") << notes << 11 << "{smile4}";
    }
}

// What is typed on the numbers layout is parked at once, so a rest-screen visit taken by the
// timer or a refused message coming back finds it.
void TestChatWindowProceed::numbersLayoutParksEveryChange()
{
    QFETCH(bool, notes);
    QFETCH(int, cell);
    QFETCH(QString, added);
    open(RUSSIAN, notes);
    m_proceed->m_message = BaseChatWindowProceed::cutParkedText("ab");
    // The switch comes after the message is set, so the case also shows that changing the layout
    // does not lose the text.
    choose(41);
    if (added.isEmpty())
        added = caption(cell);
    // The caption was read after the switch, because id 0 is a phrase on the letter layout and a
    // digit here. An empty caption would make the comparisons below pass with nothing typed.
    QVERIFY(!added.isEmpty());
    choose(cell);
    QCOMPARE(m_proceed->getInputText(), QStringLiteral("ab") + added);
    QCOMPARE(m_hub->m_interruptedMessages.value(m_hub->currentConversation()), QStringLiteral("ab") + added);
    // The second press shows that every change is parked, not only the first one after the switch.
    choose(cell);
    QCOMPARE(m_hub->m_interruptedMessages.value(m_hub->currentConversation()), QStringLiteral("ab") + added + added);
    // The next showing of the keyboard restores it.
    m_proceed->prepareBeforeShow();
    QCOMPARE(m_proceed->getInputText(), QStringLiteral("ab") + added + added);
}

void TestChatWindowProceed::addToNotes_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("forwarded");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<QString>("left");

    // Blanks alone count as no message: nothing is stored, and the text stays in the field.
    QTest::newRow("blank") << "  " << "" << "" << "Введите сообщение для сохранения" << QStringList{} << "  ";
    // A note that exists already is refused and the text is kept, while a stored note empties the
    // message.
    QTest::newRow("already there") << "x" << "x" << "" << "Сообщение уже есть в заметках!" << QStringList{"x"} << "x";
    QTest::newRow("new note") << "y" << "x" << "" << "Сообщение добавлено в заметки!" << QStringList{"x", "y"} << "";
    // The message began as the note "y", so saving replaces that note by "y2" and the list stays
    // one long.
    QTest::newRow("edits the forwarded note") << "y2" << "y" << "y" << "Сообщение добавлено в заметки!"
                                              << QStringList{"y2"} << "";
}

void TestChatWindowProceed::addToNotes()
{
    QFETCH(QString, message);
    QFETCH(QString, existing);
    QFETCH(QString, forwarded);
    open(RUSSIAN);
    if (!existing.isEmpty())
        m_hub->m_notesManager.Add(existing);
    m_hub->m_interruptedNotes[m_hub->currentConversation()] = forwarded;
    m_hub->m_interruptedMessages[m_hub->currentConversation()] = "parked";
    m_proceed->m_message = BaseChatWindowProceed::cutParkedText(message);
    choose(27);
    QTEST(m_proceed->m_infoText, "info");
    QCOMPARE(m_proceed->m_requestedStateId, 7);
    QTEST(m_hub->m_notesManager.notes(), "notes");
    QTEST(m_proceed->getInputText(), "left");
    // The text parked before the add comes back at the next showing.
    QCOMPARE(m_hub->m_interruptedMessages.value(m_hub->currentConversation()), QStringLiteral("parked"));
}

void TestChatWindowProceed::addToNotesWithoutAnAccount_data()
{
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<QString>("info");
    QTest::newRow("written") << false << "Сообщение добавлено в заметки!";
    QTest::newRow("file that cannot be read") << true << "Не удалось сохранить заметки!";
}

// No account (web-service emulation, account 0): the note is written where a later run reads it,
// so what the user is told is true; a notes file that cannot be read is left alone and the user told.
void TestChatWindowProceed::addToNotesWithoutAnAccount()
{
    QFETCH(bool, unreadable);
    open(RUSSIAN);
    const QString workingDir = m_hub->m_notesManager.workingDir();
    // Without an account the notes go to User_none.xml. A directory made under that name blocks
    // both reading and writing, for root too, which file modes would not.
    const QString file = QDir(workingDir).filePath(QStringLiteral("Notes/User_none.xml"));
    if (unreadable)
        QVERIFY(QDir().mkpath(file));
    m_proceed->m_message = BaseChatWindowProceed::cutParkedText("note");
    choose(27);
    QTEST(m_proceed->m_infoText, "info");
    // The note stays in memory in both rows, also when the file could not be written.
    QCOMPARE(m_hub->m_notesManager.notes(), QStringList{"note"});
    // A second manager on the same folder stands for a later run: what it holds can only have come
    // from the file.
    CNotesManager later(workingDir);
    later.Load(0);
    if (unreadable) {
        QVERIFY(QFileInfo(file).isDir());
        QVERIFY(later.notes().isEmpty());
    } else {
        QCOMPARE(later.notes(), QStringList{"note"});
    }
}

void TestChatWindowProceed::noteKeyboardRefuses()
{
    open(RUSSIAN, true);
    QCOMPARE(m_proceed->m_windowId, 20);
    QVERIFY(m_hub->logLines().join("").contains("Инициализация окна оригинальной клавиатуры (для заметок)"));
    m_proceed->addLetterToMessage("z");
    choose(41);
    // Cell 28 sends on the numbers layout, as 43 does on the letter layout; the note keyboard has
    // to refuse on both.
    choose(28);
    QCOMPARE(m_proceed->m_infoText, QStringLiteral("Нельзя отправлять сообщения из блокнота"));
    QCOMPARE(m_proceed->m_requestedStateId, 7);
    QCOMPARE(m_proceed->getInputText(), QStringLiteral("z"));
    QVERIFY(m_hub->logLines().join("").contains("На числовой клавиатуре (для заметок) выбрана кнопка 'Отправить' #28"));
}

void TestChatWindowProceed::emulation()
{
    open(RUSSIAN);
    m_hub->m_config.webServiceEmulation = 1;
    m_proceed->updateMessageList();
    QVERIFY(m_proceed->messagesModel());
    const QStringList lines = m_proceed->messagesModel()->stringList();
    QCOMPARE(lines.size(), 1);
    // Only the hour and its colon are compared, such as "14:", so a minute passing between the two
    // readings of the clock does not matter.
    QVERIFY(lines.first().contains(QTime::currentTime().toString("hh:mm").left(3)));
    QVERIFY(lines.first().contains("<img"));
    // Sending echoes the text, as text, into the list; an empty message echoes an empty line.
    m_proceed->addLetterToMessage("<x>");
    choose(43);
    // The echo replaces the earlier lines instead of joining them, so the list has one line after
    // each sending.
    QCOMPARE(m_proceed->messagesModel()->stringList(), QStringList{"Я: &lt;x&gt;"});
    QVERIFY(m_proceed->getInputText().isEmpty());
    choose(43);
    QCOMPARE(m_proceed->messagesModel()->stringList(), QStringList{"Я: "});
}

void TestChatWindowProceed::phaseOne()
{
    open(RUSSIAN);
    // In state 1 a click is refused and no cell becomes selected. In state 2 it is accepted: the
    // cell is remembered and state 4 requested, while the cell's own work waits for
    // onAfterButtonClick.
    m_proceed->m_currentStateId = 1;
    QVERIFY(!m_proceed->onButtonClick(3));
    QCOMPARE(m_proceed->m_selectedId, -1);
    m_proceed->m_currentStateId = 2;
    m_proceed->m_requestedStateId = 2;
    QVERIFY(m_proceed->onButtonClick(3));
    QCOMPARE(m_proceed->m_selectedId, 3);
    QCOMPARE(m_proceed->m_requestedStateId, 4);
}

// The cases load a QML screen, so this program needs the application object with a GUI, unlike the
// tests with the guiless main.
QTEST_MAIN(TestChatWindowProceed)
#include "tst_chatwindowproceed.moc"
