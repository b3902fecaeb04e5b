// The cell editor of the custom screen designer, offscreen in a scratch screens folder: its CRC-32,
// the picture import (one file for one picture), the target screens, the contacts, the close
// question and the hide timer.
#include <QtTest>

#include "editcustombuttondialog.h"
#include "fakeadminhub.h"
#include "testfiles.h"
#include "ui_editcustombuttondialog.h"

namespace {

// Either name part may be empty. init() leaves one out in two of its three contacts, so contacts()
// can check how the receiver list joins the parts.
ContactInfo contact(qint64 id, ContactInfo::CONTACT_TYPE type, const QString &first, const QString &last)
{
    ContactInfo c;
    c.id = id;
    c.type = type;
    c.firstName = first;
    c.lastName = last;
    return c;
}

// The cell the tests load as their starting state. Its contact, 7 of type PERSON, is one that
// init() puts in the hub, so loading the cell selects a real receiver. closeQuestion() also
// compares the emitted cell with a fresh cell(), so a value changed here must stay different from
// the values typed there.
CCustomButton cell()
{
    CCustomButton b;
    b.id = 3;
    b.caption = QStringLiteral("Пить");
    b.message = QStringLiteral("Хочу пить");
    b.picture = QStringLiteral("Image0.png");
    b.targetScreen = CCustomButton::noScreen();
    b.contactId = 7;
    b.contactKind = ContactInfo::CONTACT_TYPE_PERSON;
    return b;
}

} // namespace

// Each test function, and each data row of one, runs between its own init() and cleanup(). No
// picture, screen file or recorded dialog call carries over, and picture numbering starts again at
// Image0.png.
class TestEditCustomButtonDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void crc32_data();
    void crc32();
    void import();
    void importRefused_data();
    void importRefused();
    void targetList();
    void contacts();
    void closeQuestion_data();
    void closeQuestion();
    void hideTimer();

private:
    QString screens() const { return m_dir->filePath(QStringLiteral("CustomScreens")); }
    // init() does not create this folder. import() relies on the editor making it at the first
    // copy, and importRefused() puts a plain file in its place.
    QString images() const { return screens() + QStringLiteral("/Images"); }
    // Declared before m_hub, so the folder outlives the hub even if cleanup() has not reset them.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeAdminHub> m_hub;
};

void TestEditCustomButtonDialog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(screens()));
    m_hub = std::make_unique<FakeAdminHub>();
    // While this is true the editor's timer leaves a shown editor alone. hideTimer() turns it off
    // to provoke the hiding.
    m_hub->m_customScreenDisplayed = true;
    // The order matters: the receiver list shows "none" first and then these in turn, so they
    // stand at indexes 1, 2 and 3, which contacts() and closeQuestion() use as numbers.
    m_hub->m_contacts = {contact(100, ContactInfo::CONTACT_TYPE_OPENED_CHAT, QString(), QStringLiteral("Семья")),
                         contact(7, ContactInfo::CONTACT_TYPE_PERSON, QStringLiteral("Иван"), QStringLiteral("Петров")),
                         contact(8, ContactInfo::CONTACT_TYPE_PERSON, QStringLiteral("Ольга"), QString())};
}

void TestEditCustomButtonDialog::cleanup()
{
    m_hub.reset();
    m_dir.reset();
}

void TestEditCustomButtonDialog::crc32_data()
{
    QTest::addColumn<QString>("path"); // "%1": the scratch folder; otherwise in tests/data
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<quint32>("crc");
    // The nine digits are the customary check input for CRC-32, so a different polynomial, bit
    // order or final inversion would show up in this row.
    QTest::newRow("check value") << "%1/check" << QByteArray("123456789") << 0xCBF43926u;
    QTest::newRow("empty") << "%1/empty" << QByteArray() << 0u;
    // A missing file gives 0, the same as an empty one, so a result of 0 does not tell a caller
    // whether the file exists.
    QTest::newRow("missing") << "%1/none" << QByteArray() << 0u;
    // As zlib.crc32 gave them when the fixtures were made.
    QTest::newRow("flash.png") << "pictures/flash.png" << QByteArray() << 0xf2356f14u;
    QTest::newRow("white.svg") << "pictures/white.svg" << QByteArray() << 0x737a69b4u;
    // The twins differ in content but share one CRC-32. import() uses the pair to show that equal
    // sums are not taken for equal pictures.
    QTest::newRow("twin a") << "pictures/crc_twin_a.png" << QByteArray() << 0x4d92b149u;
    QTest::newRow("twin b") << "pictures/crc_twin_b.png" << QByteArray() << 0x4d92b149u;
}

void TestEditCustomButtonDialog::crc32()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, content);
    QFETCH(quint32, crc);
    if (path.startsWith(QLatin1String("%1"))) {
        path = path.arg(m_dir->path());
        // The "none" row is left unwritten so that its path names no file. The "empty" row does
        // get a file, of zero bytes.
        if (!path.endsWith(QLatin1String("none")))
            QVERIFY(writeFileBytes(path, content));
    } else {
        path = testDataFile(path);
    }
    QCOMPARE(EditCustomButtonDialog::GetFileCrc32(path), crc);
}

// The steps build on one another, since each expected name depends on what Images holds by then:
// pictures one and two become Image0 and Image1, Image0 is removed and refilled by picture three,
// and the twins take Image2 and Image3.
void TestEditCustomButtonDialog::import()
{
    EditCustomButtonDialog editor(nullptr, screens());
    const QString a = m_dir->filePath(QStringLiteral("a/p.png"));
    const QString b = m_dir->filePath(QStringLiteral("b/p.png"));
    const QString other = m_dir->filePath(QStringLiteral("a/q.png"));
    const QString upper = m_dir->filePath(QStringLiteral("a/x.PNG"));
    QVERIFY(writeFileBytes(a, "picture one"));
    QVERIFY(writeFileBytes(b, "picture one"));
    QVERIFY(writeFileBytes(other, "picture two"));
    QVERIFY(writeFileBytes(upper, "picture three"));

    // The same picture from two folders is one file.
    QCOMPARE(editor.GetLocalImageFilePath(a), QStringLiteral("Image0.png"));
    // The second import finds the stored copy by its content and returns that name. The folder
    // listing below confirms that no second file was made.
    QCOMPARE(editor.GetLocalImageFilePath(b), QStringLiteral("Image0.png"));
    QCOMPARE(editor.GetLocalImageFilePath(other), QStringLiteral("Image1.png"));
    QCOMPARE(QDir(images()).entryList(QDir::Files), (QStringList{"Image0.png", "Image1.png"}));
    QCOMPARE(readFileBytes(images() + QStringLiteral("/Image1.png")), QByteArray("picture two"));
    // A gap is filled first; the suffix is stored in lower case.
    QVERIFY(QFile::remove(images() + QStringLiteral("/Image0.png")));
    QCOMPARE(editor.GetLocalImageFilePath(upper), QStringLiteral("Image0.png"));
    QCOMPARE(readFileBytes(images() + QStringLiteral("/Image0.png")), QByteArray("picture three"));
    // Two different pictures of one CRC-32 are two files.
    QCOMPARE(editor.GetLocalImageFilePath(testDataFile(QStringLiteral("pictures/crc_twin_a.png"))),
             QStringLiteral("Image2.png"));
    // Image2.png already has this CRC-32, so a match on the sum alone would return the wrong
    // picture here.
    QCOMPARE(editor.GetLocalImageFilePath(testDataFile(QStringLiteral("pictures/crc_twin_b.png"))),
             QStringLiteral("Image3.png"));
    // Importing the first twin again must find its own copy, although two stored files now share
    // its sum.
    QCOMPARE(editor.GetLocalImageFilePath(testDataFile(QStringLiteral("pictures/crc_twin_a.png"))),
             QStringLiteral("Image2.png"));

    // Through "...": the chosen file's name in the field, its picture in the tooltip.
    m_hub->m_dialogs.fileNames = QStringList{other, m_dir->filePath(QStringLiteral("a/anim.gif")), QString()};
    editor.form()->tb_SetImagePath->click();
    QCOMPARE(editor.form()->le_ImagePath->text(), QStringLiteral("Image1.png"));
    const QString tip = editor.form()->le_ImagePath->toolTip();
    // The expected address is built from the canonical path, because the scratch folder may itself
    // be reached through a link.
    QVERIFY2(tip.contains(QUrl::fromLocalFile(QFileInfo(images() + QStringLiteral("/Image1.png")).canonicalFilePath())
                              .toString()),
             qPrintable(tip));
    QVERIFY(tip.contains(QStringLiteral("width=\"100\"")));
    // A type the screens cannot show empties the field and copies nothing; a cancel changes nothing.
    editor.form()->tb_SetImagePath->click();
    QCOMPARE(editor.form()->le_ImagePath->text(), QString());
    QCOMPARE(editor.form()->le_ImagePath->toolTip(), QString());
    // The field is filled by hand first, so that a cancel which emptied it would be noticed.
    editor.form()->le_FlashedImagePath->setText(QStringLiteral("Image0.png"));
    editor.form()->tb_SetFlashedImagePath->click();
    QCOMPARE(editor.form()->le_FlashedImagePath->text(), QStringLiteral("Image0.png"));
    // Still Image0 to Image3: the picture chosen through the dialog was already stored, and
    // neither the refused type nor the cancel added a file.
    QCOMPARE(QDir(images()).entryList(QDir::Files).size(), 4);
    // A refused type is dropped silently. The warning is kept for a copy that fails, as
    // importRefused() checks.
    QVERIFY(m_hub->m_dialogs.calls.filter(QStringLiteral("warning")).isEmpty());
}

void TestEditCustomButtonDialog::importRefused_data()
{
    QTest::addColumn<bool>("imagesTaken"); // else the source is a folder named "x.png"
    QTest::newRow("source is a folder") << false;
    QTest::newRow("Images is a plain file") << true;
}

// Both rows pass the suffix check and then fail at the copy, one for its source and the other for
// its destination. Either way the field must keep its old name, with one warning to the user and a
// line in the log.
void TestEditCustomButtonDialog::importRefused()
{
    QFETCH(bool, imagesTaken);
    EditCustomButtonDialog editor(nullptr, screens());
    QString source = m_dir->filePath(QStringLiteral("src/x.png"));
    if (imagesTaken) {
        QVERIFY(writeFileBytes(source, "picture"));
        // With a plain file under this name the editor cannot create the Images folder.
        QVERIFY(writeFileBytes(images(), "not a folder"));
    } else {
        // The folder's name ends in .png, so the name alone does not give it away.
        QVERIFY(QDir().mkpath(source));
    }
    // A name set beforehand tells a field left alone from one that was cleared, as happens with a
    // refused type in import().
    editor.form()->le_ImagePath->setText(QStringLiteral("kept.png"));
    m_hub->m_dialogs.fileNames = QStringList{source};
    editor.form()->tb_SetImagePath->click();
    QCOMPARE(editor.form()->le_ImagePath->text(), QStringLiteral("kept.png"));
    QCOMPARE(m_hub->m_dialogs.calls.filter(QStringLiteral("warning(Внимание|")).size(), 1);
    QVERIFY(!m_hub->logLines().filter(QStringLiteral("Не удалось скопировать картинку")).isEmpty());
}

void TestEditCustomButtonDialog::targetList()
{
    for (const char *file : {"CustomScreen.xml", "a/b/c.xml", "a/notes.txt", "z.xml"})
        QVERIFY(writeFileBytes(screens() + QLatin1Char('/') + QLatin1String(file), "<data/>"));
    // A link loop, and a link to a folder outside: neither is walked.
    QVERIFY(QFile::link(screens() + QStringLiteral("/a"), screens() + QStringLiteral("/a/b/loop")));
    // The link leads to the parent of the screens folder, so following it would come back to the
    // same screens by another path.
    QVERIFY(QFile::link(m_dir->path(), screens() + QStringLiteral("/out")));
    EditCustomButtonDialog editor(nullptr, screens());
    editor.UpdateScreensList();
    QComboBox *targets = editor.form()->cb_ToScreen;
    QStringList offered;
    for (int i = 0; i < targets->count(); ++i)
        offered << targets->itemText(i);
    // Two fixed entries come first, then the files of the top folder, then those of subfolders,
    // which is why z.xml stands before a/b/c.xml. The text file is left out.
    QCOMPARE(offered, (QStringList{"no screen", "main", "CustomScreen.xml", "z.xml", "a/b/c.xml"}));
    QCOMPARE(targets->currentIndex(), 0);
    // The noted entry is selected again after a rebuild.
    targets->setCurrentIndex(4);
    editor.UpdateScreensList();
    QCOMPARE(targets->currentText(), QStringLiteral("a/b/c.xml"));

    // A held cell whose target is gone offers it as one entry, and an untouched save keeps it.
    CCustomButton gone = cell();
    gone.targetScreen = QStringLiteral("gone.xml");
    editor.SetButton(gone);
    QCOMPARE(targets->currentText(), QStringLiteral("gone.xml"));
    editor.UpdateScreensList();
    // The rebuild found no such file on disk, yet the held cell's target must still be listed and
    // selected.
    QCOMPARE(targets->findText(QStringLiteral("gone.xml")), targets->currentIndex());
    // The five entries from before plus gone.xml once: the rebuild must not add it a second time.
    QCOMPARE(targets->count(), 6);
    QSignalSpy saved(&editor, &EditCustomButtonDialog::UpdateButton);
    editor.form()->pb_Save->click();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().value<CCustomButton>().targetScreen, QStringLiteral("gone.xml"));
}

void TestEditCustomButtonDialog::contacts()
{
    EditCustomButtonDialog editor(nullptr, screens());
    editor.UpdateScreensList();
    QComboBox *receivers = editor.form()->cb_SendToContact;
    QStringList texts;
    for (int i = 0; i < receivers->count(); ++i)
        texts << receivers->itemText(i);
    // A contact with one name part shows just that part, with no stray space around it.
    QCOMPARE(texts, (QStringList{"none", "Семья", "Иван Петров", "Ольга"}));
    // An unset contact gives -1, not 0, although the list has a "none" entry at 0. The editor thus
    // keeps "nothing selected" apart from "none chosen".
    QCOMPARE(editor.GetSelectContactIndex(0, ContactInfo::CONTACT_TYPE_UNSET), -1);
    QCOMPARE(editor.GetSelectContactIndex(7, ContactInfo::CONTACT_TYPE_PERSON), 2);
    // Id and type must both match: contact 7 exists, but as a person.
    QCOMPARE(editor.GetSelectContactIndex(7, ContactInfo::CONTACT_TYPE_CLOSED_CHAT), -1);
    QCOMPARE(editor.GetSelectContactIndex(100, ContactInfo::CONTACT_TYPE_OPENED_CHAT), 1);

    QSignalSpy saved(&editor, &EditCustomButtonDialog::UpdateButton);
    editor.SetButton(cell());
    QCOMPARE(receivers->currentIndex(), 2);
    // A contact not in the list: nothing selected, and saving keeps it.
    CCustomButton unknown = cell();
    unknown.contactId = 9;
    editor.SetButton(unknown);
    QCOMPARE(receivers->currentIndex(), -1);
    editor.form()->pb_Save->click();
    // With no receiver selected, saving has to take the contact from the held cell, or a contact
    // missing from the list would be lost by an unrelated edit.
    QCOMPARE(saved.last().first().value<CCustomButton>().contactId, qint64(9));
    // A cell with contact 0 shows none selected; choosing "none" gives 0 and -1.
    editor.SetButton(CCustomButton());
    QCOMPARE(receivers->currentIndex(), -1);
    // A cell with a real contact is loaded again, so that the 0 expected below comes from choosing
    // "none" and not from the empty cell before it.
    editor.SetButton(cell());
    receivers->setCurrentIndex(0);
    editor.form()->pb_Save->click();
    const CCustomButton none = saved.last().first().value<CCustomButton>();
    QCOMPARE(none.contactId, qint64(0));
    QCOMPARE(none.contactKind, -1);
    // After a save the editor holds the same cell it emitted.
    QCOMPARE(editor.heldButton(), none);
}

// Eight changes, shown or hidden, answered yes or no, make 32 rows. The question depends on the
// change alone, and the cell is emitted when there was a change and the answer was yes. For
// example, "caption, hidden, no" is asked but emits nothing.
void TestEditCustomButtonDialog::closeQuestion_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("emitted");
    const QList<QPair<QString, bool>> changes{{"none", false},   {"caption", true}, {"message", true},
                                              {"picture", true}, {"flashed", true}, {"hidden", true},
                                              {"target", true},  {"contact", true}};
    for (const auto &c : changes) {
        for (bool shown : {true, false}) {
            for (QMessageBox::StandardButton answer : {QMessageBox::Yes, QMessageBox::No}) {
                const QString row = QStringLiteral("%1, %2, %3").arg(c.first, shown ? "shown" : "hidden",
                                                                     answer == QMessageBox::Yes ? "yes" : "no");
                QTest::newRow(qPrintable(row)) << c.first << shown << int(answer) << c.second
                                               << (c.second && answer == QMessageBox::Yes);
            }
        }
    }
}

// Loads a cell, alters at most one field, closes the editor, and checks the question and the
// emitted cell against the row.
void TestEditCustomButtonDialog::closeQuestion()
{
    QFETCH(QString, change);
    QFETCH(bool, shown);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, emitted);
    // The file must exist before the list is filled, or the "target" row would have no such entry
    // to choose.
    QVERIFY(writeFileBytes(screens() + QStringLiteral("/other.xml"), "<data/>"));
    EditCustomButtonDialog editor(nullptr, screens());
    editor.UpdateScreensList();
    // A cell read without a target shows "no screen": unchanged, nothing asked.
    CCustomButton untargeted = cell();
    untargeted.targetScreen.clear();
    editor.SetButton(untargeted);
    // The question count further down covers this close too, so a question asked here would make
    // it one too high.
    QVERIFY(editor.close());
    editor.SetButton(cell());
    const Ui_EditCustomButtonDialog *ui = editor.form();
    // The row "none" matches no branch and leaves the cell as loaded.
    if (change == QLatin1String("caption"))
        ui->le_Caption->setText(QStringLiteral("Есть"));
    else if (change == QLatin1String("message"))
        ui->le_Message->setText(QStringLiteral("Хочу есть"));
    else if (change == QLatin1String("picture"))
        ui->le_ImagePath->clear();
    else if (change == QLatin1String("flashed"))
        ui->le_FlashedImagePath->setText(QStringLiteral("Image5.png"));
    else if (change == QLatin1String("hidden"))
        ui->cb_Visible->setChecked(true);
    else if (change == QLatin1String("target"))
        ui->cb_ToScreen->setCurrentText(QStringLiteral("other.xml"));
    else if (change == QLatin1String("contact"))
        ui->cb_SendToContact->setCurrentIndex(3);
    // Qt sends the close event to a hidden widget as well, so the question must also come up for
    // an editor that was not shown.
    if (shown)
        editor.show();
    m_hub->m_dialogs.answers = {QMessageBox::StandardButton(answer)};
    // Created after the first close, so it counts just what the second one emits.
    QSignalSpy saved(&editor, &EditCustomButtonDialog::UpdateButton);
    // The close goes through for either answer; "no" drops the change but does not keep the editor
    // open.
    QVERIFY(editor.close());
    QCOMPARE(m_hub->m_dialogs.calls.filter(QStringLiteral("question(Кнопка была изменена|")).size(), asked ? 1 : 0);
    QCOMPARE(saved.size(), emitted ? 1 : 0);
    if (emitted)
        QVERIFY(saved.first().first().value<CCustomButton>() != cell());
}

void TestEditCustomButtonDialog::hideTimer()
{
    EditCustomButtonDialog editor(nullptr, screens());
    editor.UpdateScreensList();
    editor.SetButton(cell());
    editor.show();
    // An unsaved change is left in the field on purpose: closing would ask about it, and hiding by
    // the timer must not.
    editor.form()->le_Caption->setText(QStringLiteral("typed"));
    // qWait keeps the event loop running, so the timer can fire during the wait and must leave the
    // editor visible.
    QTest::qWait(250);
    QVERIFY(editor.isVisible());
    // Another tab is current: hidden within 300 ms, nothing asked, the typing kept.
    m_hub->m_customScreenDisplayed = false;
    // Polls while events are processed and goes on as soon as the editor is hidden, failing after
    // 300 ms.
    QTRY_VERIFY_WITH_TIMEOUT(!editor.isVisible(), 300);
    QCOMPARE(editor.form()->le_Caption->text(), QStringLiteral("typed"));
    QVERIFY(m_hub->m_dialogs.calls.isEmpty());
    // Back on the designer tab it stays hidden until a cell is clicked.
    m_hub->m_customScreenDisplayed = true;
    // Gives the timer time to act again, to show that it hides the editor but does not bring it
    // back.
    QTest::qWait(250);
    QVERIFY(!editor.isVisible());
}

QTEST_MAIN(TestEditCustomButtonDialog)
#include "tst_editcustombuttondialog.moc"
