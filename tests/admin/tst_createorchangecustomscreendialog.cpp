// The screen settings dialog of the custom screen designer: the name check, the name it gives out,
// the cell size kept inside the canvas while the numbers change, the refusal of overlapping cells,
// and the receiver's say over closing.
#include <QtTest>

#include <QToolTip>

#include "cdirectorynamevalidator.h"
#include "createorchangecustomscreendialog.h"
#include "customscreenfile.h"
#include "fakeadminhub.h"
#include "ui_createorchangecustomscreendialog.h"

namespace {

// Exercises the dialog as an operator would, by filling its boxes and clicking its buttons, and
// reads the outcome from two places: the ScreenSelected signal, recorded by listen(), and the
// warnings the fake hub collects. A click on pb_Create passes the name check, then the overlap
// check, then the receiver, and the dialog closes when none of them objects. Box changes take
// another path, where the cell size is adjusted at once and a tooltip tells of it. The expected
// numbers rest on a canvas of 1920 x 1080. The hub must exist before the dialog does its work.
const QString OVERLAP = QStringLiteral("warning(Внимание|Кнопки не помещаются на экране: уменьшите число строк или "
                                       "столбцов или отступы.)");

// What the receiver saw: infos and modes grow together, so the same index belongs to the same
// signal. keepOpen is set by the test to make the receiver refuse closing.
struct Selection
{
    QList<CustomScreenInfo> infos;
    QList<bool> modes;
    bool keepOpen = false;
};

// The selection is captured by reference and must stay alive as long as the dialog can emit.
void listen(CreateOrChangeCustomScreenDialog &dialog, Selection &selection)
{
    // The connection has to be direct, because the dialog reads the flag behind ok as soon as emit
    // returns.
    QObject::connect(&dialog, &CreateOrChangeCustomScreenDialog::ScreenSelected,
                     [&selection](CustomScreenInfo info, bool isCreation, bool *ok) {
                         selection.infos << info;
                         selection.modes << isCreation;
                         // The flag is written to refuse and otherwise left alone, so leaving it
                         // untouched counts as consent.
                         if (selection.keepOpen)
                             *ok = false;
                     });
}

} // namespace

class TestCreateOrChangeCustomScreenDialog : public QObject
{
    Q_OBJECT
private slots:
    // The tooltip belongs to the whole application. Without hiding it after each row, a tip from
    // one row could still be there when the next row checks that none is shown.
    void cleanup() { QToolTip::hideText(); }
    void nameCheck_data();
    void nameCheck();
    void emptyName();
    void nameGivenOut_data();
    void nameGivenOut();
    void bounds_data();
    void bounds();
    void changeModeValuesStayUntilABoxChanges();
    void overlap_data();
    void overlap();
    void receiverKeepsItOpen();
    void cancelEmitsNothing();
    void form();
};

void TestCreateOrChangeCustomScreenDialog::nameCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // One row per refused character, placed in the middle so the "c" after it proves that typing
    // goes on: "ab*c" ends as "abc".
    for (const char *c : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"})
        QTest::newRow(c) << QStringLiteral("ab") + QLatin1String(c) + QStringLiteral("c") << "abc";
    QTest::newRow("letters") << "Screen2" << "Screen2";
    QTest::newRow("Cyrillic") << "Экран для Анны" << "Экран для Анны";
    QTest::newRow("blanks and dots") << "my screen.v2.xml" << "my screen.v2.xml";
}

void TestCreateOrChangeCustomScreenDialog::nameCheck()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    FakeAdminHub hub;
    CreateOrChangeCustomScreenDialog dialog(CustomScreenInfo(), true, nullptr);
    dialog.show();
    QLineEdit *name = dialog.form()->le_Name;
    // Typed one character at a time, each through the validator as a keystroke is.
    for (const QChar c : typed)
        name->insert(QString(c));
    QCOMPARE(name->text(), kept);
    // The expected refusal follows from the data: the texts differ exactly when a character was
    // dropped.
    const bool refused = kept != typed;
    QCOMPARE(QToolTip::text().contains(QStringLiteral("Ошибка ввода...")), refused);

    // The validator alone: a refused text moves the cursor to its end.
    auto *validator = qobject_cast<const CDirectoryNameValidator *>(name->validator());
    QVERIFY(validator);
    // Created after the typing above, so it counts the single direct call below and not the
    // keystrokes.
    QSignalSpy failed(validator, &CDirectoryNameValidator::ValidationFailed);
    int pos = 0;
    QCOMPARE(validator->validate(typed, pos), refused ? QValidator::Invalid : QValidator::Acceptable);
    // For a refused text of four characters such as "ab*c" the cursor goes from 0 to 4; an
    // accepted text leaves it at 0.
    QCOMPARE(pos, refused ? typed.size() : 0);
    QCOMPARE(failed.size(), refused ? 1 : 0);
}

void TestCreateOrChangeCustomScreenDialog::emptyName()
{
    // The dialog is not handed this hub, yet its warnings are recorded here, so the hub has to be
    // alive before the button is clicked.
    FakeAdminHub hub;
    CreateOrChangeCustomScreenDialog dialog(CustomScreenInfo(), true, nullptr);
    Selection selection;
    listen(dialog, selection);
    dialog.show();
    QString empty;
    int pos = 0;
    // Intermediate lets the field be emptied while typing, so the empty name has to be caught
    // again on the click.
    QCOMPARE(dialog.form()->le_Name->validator()->validate(empty, pos), QValidator::Intermediate);
    dialog.form()->pb_Create->click();
    QCOMPARE(hub.m_dialogs.calls,
             QStringList{"warning(Не введено имя|Для создания экрана необходимо ввести его имя!)"});
    QVERIFY(selection.infos.isEmpty());
    QVERIFY(dialog.isVisible());
}

void TestCreateOrChangeCustomScreenDialog::nameGivenOut_data()
{
    QTest::addColumn<bool>("creation");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("given");
    QTest::newRow("suffix added") << true << "a" << "a.xml";
    QTest::newRow("upper-case suffix kept") << true << "a.XML" << "a.XML";
    // What counts is the end of the name: ".xml" in the middle does not stop the suffix from being
    // added.
    QTest::newRow("inner suffix") << true << "a.xml.bak" << "a.xml.bak.xml";
    // A slash is refused when typed, but an existing name is passed on as it is, since its field
    // is disabled in change mode.
    QTest::newRow("change mode keeps the name") << false << "sub/b.xml" << "sub/b.xml";
    QTest::newRow("change mode adds the suffix") << false << "b" << "b.xml";
}

void TestCreateOrChangeCustomScreenDialog::nameGivenOut()
{
    QFETCH(bool, creation);
    QFETCH(QString, name);
    QFETCH(QString, given);
    FakeAdminHub hub;
    CustomScreenInfo info;
    info.name = name;
    info.imagesOpacity = QStringLiteral("0.8");
    // These numbers all differ from the defaults (4 x 4, 250 x 100, offsets 200 and 100), so a
    // value that was not carried over would show. They also fit: 5 cells of 200 and two offsets of
    // 150 take 1300 of 1920, so nothing is adjusted.
    info.rows = 3;
    info.columns = 5;
    info.buttonWidth = 200;
    info.buttonHeight = 150;
    info.screenOffsetX = 150;
    info.screenOffsetY = 120;
    info.singleFlashingMode = true;
    CreateOrChangeCustomScreenDialog dialog(info, creation, nullptr);
    Selection selection;
    listen(dialog, selection);
    dialog.show();
    QLineEdit *field = dialog.form()->le_Name;
    QCOMPARE(field->isEnabled(), creation);
    // In creation mode the name inside info is ignored and the field starts empty.
    QCOMPARE(field->text(), creation ? QString() : name);
    QCOMPARE(dialog.form()->pb_Create->text(), creation ? QStringLiteral("Создать") : QStringLiteral("Сохранить"));
    if (creation)
        field->setText(name);
    dialog.form()->pb_Create->click();
    QCOMPARE(selection.infos.size(), 1);
    CustomScreenInfo expected = info;
    expected.name = given;
    // Whatever the screen had, the dialog gives out "0.5".
    expected.imagesOpacity = QStringLiteral("0.5");
    QCOMPARE(selection.infos.first(), expected);
    QCOMPARE(selection.modes.first(), creation);
    QVERIFY(!dialog.isVisible());
    QVERIFY(hub.m_dialogs.calls.isEmpty());
}

void TestCreateOrChangeCustomScreenDialog::bounds_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("tip");
    // From the defaults: 4 x 4, 250 x 100, offsets 200 and 100.
    QTest::newRow("10 columns, X 200: (1920 - 400 - 450) / 10") << "sb_MatrixColumns" << 10 << 107 << 100 << true;
    // The limit is 630 / 6 = 105, so the default height of 100 stays and no tip is shown.
    QTest::newRow("6 rows, Y 100: height within (1080 - 200 - 250) / 6") << "sb_MatrixRows" << 6 << 250 << 100 << false;
    // 570 / 4 is 142.5; the fraction is dropped, as rounding up would eat into the gaps.
    QTest::newRow("X 600: (1920 - 1200 - 150) / 4") << "sb_ScreenOffsetX" << 600 << 142 << 100 << true;
    // With the defaults the limit is (1920 - 400 - 150) / 4 = 342, so 300 is taken as entered.
    QTest::newRow("width within") << "sb_ButtonWidth" << 300 << 300 << 100 << false;
}

void TestCreateOrChangeCustomScreenDialog::bounds()
{
    QFETCH(QString, box);
    QFETCH(int, value);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, tip);
    FakeAdminHub hub;
    CreateOrChangeCustomScreenDialog dialog(CustomScreenInfo(), true, nullptr);
    dialog.show();
    auto *spin = dialog.findChild<QSpinBox *>(box);
    QVERIFY(spin);
    spin->setValue(value);
    QCOMPARE(dialog.form()->sb_ButtonWidth->value(), width);
    QCOMPARE(dialog.form()->sb_ButtonHeight->value(), height);
    const QString text = QToolTip::text();
    QCOMPARE(text.contains(QStringLiteral("Размер кнопок был изменен автоматически!")), tip);
    if (tip)
        QVERIFY(text.contains(QStringLiteral("red")));
}

void TestCreateOrChangeCustomScreenDialog::changeModeValuesStayUntilABoxChanges()
{
    FakeAdminHub hub;
    CustomScreenInfo info;
    info.columns = 10;
    info.rows = 6;
    info.buttonWidth = 250;
    info.buttonHeight = 300;
    // Ten columns of 250 need 2500 of 1920, yet opening the dialog must show the stored values
    // unchanged.
    CreateOrChangeCustomScreenDialog dialog(info, false, nullptr);
    QSpinBox *width = dialog.form()->sb_ButtonWidth;
    QSpinBox *height = dialog.form()->sb_ButtonHeight;
    QCOMPARE(width->value(), 250);
    QCOMPARE(height->value(), 300);
    // The first change adjusts both sides and bounds the boxes: 107 and 105.
    dialog.form()->sb_ScreenOffsetX->setValue(210);
    QCOMPARE(width->value(), 105); // (1920 - 420 - 450) / 10
    // The height is adjusted too, although only the X offset changed: (1080 - 200 - 250) / 6 =
    // 105.
    QCOMPARE(height->value(), 105);
    QCOMPARE(width->maximum(), 105);
    QCOMPARE(height->maximum(), 105);
    // Offsets that leave no room for 10 cells of the minimum: the boxes stay at 100.
    dialog.form()->sb_ScreenOffsetX->setValue(800);
    // The formula gives (1920 - 1600 - 450) / 10, which is negative, so both value and maximum are
    // held at the minimum of 100.
    QCOMPARE(width->value(), 100);
    QCOMPARE(width->maximum(), 100);
}

void TestCreateOrChangeCustomScreenDialog::overlap_data()
{
    QTest::addColumn<bool>("columns"); // else rows
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("accepted");
    // Ten cells of 100 and two offsets of 460 fill exactly 1920. Cells that touch are accepted; at
    // 470 they are 20 short.
    QTest::newRow("10 columns, X 460: gap 0") << true << 460 << true;
    QTest::newRow("10 columns, X 470: cells overlap") << true << 470 << false;
    // The same limit for rows: 6 cells of 100 and two offsets of 240 fill exactly 1080.
    QTest::newRow("6 rows, Y 240: gap 0") << false << 240 << true;
    QTest::newRow("6 rows, Y 250: cells overlap") << false << 250 << false;
    // Room of -10 over 9 gaps: a truncating division would call it 0.
    QTest::newRow("10 columns, X 465: less than one unit short") << true << 465 << false;
}

void TestCreateOrChangeCustomScreenDialog::overlap()
{
    QFETCH(bool, columns);
    QFETCH(int, offset);
    QFETCH(bool, accepted);
    FakeAdminHub hub;
    CreateOrChangeCustomScreenDialog dialog(CustomScreenInfo(), true, nullptr);
    Selection selection;
    listen(dialog, selection);
    dialog.show();
    dialog.form()->le_Name->setText(QStringLiteral("grid"));
    if (columns) {
        dialog.form()->sb_MatrixColumns->setValue(10);
        dialog.form()->sb_ScreenOffsetX->setValue(offset);
        // The adjustment asks for gaps of 50 but cannot go below 100, so the width alone no longer
        // guarantees a fit. The check on the click is the one that refuses an overlap.
        QCOMPARE(dialog.form()->sb_ButtonWidth->value(), 100);
    } else {
        dialog.form()->sb_MatrixRows->setValue(6);
        dialog.form()->sb_ScreenOffsetY->setValue(offset);
        QCOMPARE(dialog.form()->sb_ButtonHeight->value(), 100);
    }
    dialog.form()->pb_Create->click();
    QCOMPARE(selection.infos.size(), accepted ? 1 : 0);
    QCOMPARE(hub.m_dialogs.calls, accepted ? QStringList() : QStringList{OVERLAP});
    QCOMPARE(dialog.isVisible(), !accepted);
}

void TestCreateOrChangeCustomScreenDialog::receiverKeepsItOpen()
{
    FakeAdminHub hub;
    // The chat program's own default grid: 4 rows of 200 between offsets of 200 leave -120.
    CustomScreenInfo chat = CustomScreenFile::chatScreenDefaults();
    CreateOrChangeCustomScreenDialog dialog(chat, false, nullptr);
    Selection selection;
    listen(dialog, selection);
    dialog.show();
    dialog.form()->pb_Create->click();
    QCOMPARE(hub.m_dialogs.calls, QStringList{OVERLAP});
    QVERIFY(selection.infos.isEmpty());
    // Lowering the height (bounded to 132 at once) lets it through; a receiver that clears the flag
    // keeps the dialog open, one that leaves it closes it.
    dialog.form()->sb_ButtonHeight->setValue(170);
    // (1080 - 400 - 150) / 4 is 132.5, cut to 132, so the 170 is never kept.
    QCOMPARE(dialog.form()->sb_ButtonHeight->value(), 132);
    selection.keepOpen = true;
    dialog.form()->pb_Create->click();
    QCOMPARE(selection.infos.size(), 1);
    QCOMPARE(selection.infos.first().buttonHeight, 132);
    QVERIFY(dialog.isVisible());
    selection.keepOpen = false;
    dialog.form()->pb_Create->click();
    // The second click sends the signal again with the dialog still open from the first, and this
    // time the receiver leaves the flag alone.
    QCOMPARE(selection.infos.size(), 2);
    QVERIFY(!dialog.isVisible());
    // Just the overlap warning from the start: a receiver's refusal makes the dialog show no
    // message of its own.
    QCOMPARE(hub.m_dialogs.calls.size(), 1);
}

void TestCreateOrChangeCustomScreenDialog::cancelEmitsNothing()
{
    FakeAdminHub hub;
    CreateOrChangeCustomScreenDialog dialog(CustomScreenInfo(), true, nullptr);
    Selection selection;
    listen(dialog, selection);
    dialog.show();
    dialog.form()->le_Name->setText(QStringLiteral("a"));
    dialog.form()->pb_Cancel->click();
    QVERIFY(selection.infos.isEmpty());
    QVERIFY(!dialog.isVisible());
}

void TestCreateOrChangeCustomScreenDialog::form()
{
    FakeAdminHub hub;
    CreateOrChangeCustomScreenDialog dialog(CustomScreenInfo(), true, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Настройка экрана"));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    const Ui_CreateOrChangeCustomScreenDialog *ui = dialog.form();
    QCOMPARE(ui->sb_MatrixRows->minimum(), 2);
    QCOMPARE(ui->sb_MatrixRows->maximum(), 6);
    QCOMPARE(ui->sb_MatrixColumns->maximum(), 10);
    QCOMPARE(ui->sb_ButtonWidth->singleStep(), 10);
    QCOMPARE(ui->sb_ScreenOffsetX->minimum(), 80);
    QCOMPARE(ui->sb_ScreenOffsetY->maximum(), 800);
    // The tab order runs down the form.
    QList<QWidget *> order{ui->le_Name,          ui->sb_MatrixRows,    ui->sb_MatrixColumns, ui->sb_ButtonWidth,
                           ui->sb_ButtonHeight,  ui->sb_ScreenOffsetX, ui->sb_ScreenOffsetY, ui->cb_SingleFlashing,
                           ui->pb_Create,        ui->pb_Cancel};
    // Finds the next widget the Tab key would reach. Qt's focus chain also holds widgets that take
    // no tab focus and the line edit inside each spin box, so both kinds are skipped; without the
    // parent check the inner edits would break the comparison.
    auto nextTabStop = [](QWidget *w) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus) || qobject_cast<QAbstractSpinBox *>(w->parentWidget()));
        return w;
    };
    // Compares neighbours only, so the step from the last button back to the name field is not
    // checked.
    for (int i = 0; i + 1 < order.size(); ++i)
        QCOMPARE(nextTabStop(order.at(i)), order.at(i + 1));
}

QTEST_MAIN(TestCreateOrChangeCustomScreenDialog)
#include "tst_createorchangecustomscreendialog.moc"
