/*
 * Collects a screen's name and grid numbers and hands them over as one CustomScreenInfo through
 * ScreenSelected. The constructor fills the boxes before connecting them, so later edits run
 * UpdateMatrixBounds, which works out the largest cell that fits and shrinks the current one if
 * needed. The create button is the last gate: it refuses an empty name or overlapping cells, and
 * closes the dialog if the receiver agrees.
 */
#include "createorchangecustomscreendialog.h"

#include <QRegExp>
#include <QToolTip>
#include <QtDebug>

#include "admindialogs.h"
#include "adminhub.h"
#include "cdirectorynamevalidator.h"
#include "ui_createorchangecustomscreendialog.h"

namespace {

// The design canvas the chat program scales a screen from.
constexpr int CANVAS_WIDTH = 1920;
constexpr int CANVAS_HEIGHT = 1080;
constexpr int LEAST_GAP = 50;
constexpr int RESIZE_TIP_MS = 3000;

// The largest cell side that leaves gaps of LEAST_GAP, never below the box's minimum.
int largestSide(int extent, int offset, int count, int minimum)
{
    // For 1920 across, offset 0 and 5 columns: (1920 - 200) / 5 = 344. For 1080 down, offset 0 and
    // 30 rows the room is negative, so the minimum comes back although such cells do not fit. The
    // count divides, so it must not be 0.
    return qMax(minimum, (extent - 2 * offset - LEAST_GAP * (count - 1)) / count);
}

} // namespace

CreateOrChangeCustomScreenDialog::CreateOrChangeCustomScreenDialog(CustomScreenInfo info, bool isCreation,
                                                                   QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui_CreateOrChangeCustomScreenDialog>())
    , m_isCreation(isCreation)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // In change mode the name is shown but locked, so the result keeps the name it came with.
    ui->le_Name->setEnabled(isCreation);
    if (isCreation) {
        ui->le_Name->clear();
        ui->pb_Create->setText(tr("Создать"));
    } else {
        ui->le_Name->setText(info.name);
        ui->pb_Create->setText(tr("Сохранить"));
    }
    // Bars the characters that Windows does not allow in file names, since the name becomes one.
    ui->le_Name->setValidator(
        new CDirectoryNameValidator(QRegExp(QStringLiteral("[^\\\\/:*?\"<>|]+"), Qt::CaseSensitive), this, this));
    ui->sb_MatrixRows->setValue(info.rows);
    ui->sb_MatrixColumns->setValue(info.columns);
    ui->sb_ButtonWidth->setValue(info.buttonWidth);
    ui->sb_ButtonHeight->setValue(info.buttonHeight);
    ui->sb_ScreenOffsetX->setValue(info.screenOffsetX);
    ui->sb_ScreenOffsetY->setValue(info.screenOffsetY);
    ui->cb_SingleFlashing->setChecked(info.singleFlashingMode);
    // Only now: the values given are not adjusted until the operator changes one.
    for (QSpinBox *box : {ui->sb_MatrixRows, ui->sb_MatrixColumns, ui->sb_ButtonWidth, ui->sb_ButtonHeight,
                          ui->sb_ScreenOffsetX, ui->sb_ScreenOffsetY})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &CreateOrChangeCustomScreenDialog::UpdateMatrixBounds);
}

CreateOrChangeCustomScreenDialog::~CreateOrChangeCustomScreenDialog() = default;

// Cells that just touch are accepted: 10 cells of 192 fill 1920 and leave 0, while 10 of 193 leave
// -10 and overlap. With a single cell it tells whether that cell is larger than the room.
bool CreateOrChangeCustomScreenDialog::cellsOverlap(int extent, int offset, int count, int size)
{
    // The sign of the gaps is that of the room left; a truncated division would pass -1 / 9 as 0.
    return extent - 2 * offset - count * size < 0;
}

void CreateOrChangeCustomScreenDialog::OnNameValidationFailed()
{
    QToolTip::showText(ui->le_Name->mapToGlobal(QPoint(0, 0)),
                       QStringLiteral("<table width=\"200\"><tr><th>%1</th></tr></table>").arg(tr("Ошибка ввода...")),
                       ui->le_Name);
}

void CreateOrChangeCustomScreenDialog::UpdateMatrixBounds(int)
{
    // The changes made here come back through valueChanged.
    if (m_updatingBounds)
        return;
    m_updatingBounds = true;
    qDebug("CreateOrChangeCustomScreenDialog::UpdateMatrixBounds");
    // The sizes before any adjustment, compared further down to decide whether the operator is
    // told.
    const int width = ui->sb_ButtonWidth->value();
    const int height = ui->sb_ButtonHeight->value();
    const int maxWidth = largestSide(CANVAS_WIDTH, ui->sb_ScreenOffsetX->value(), ui->sb_MatrixColumns->value(),
                                     ui->sb_ButtonWidth->minimum());
    const int maxHeight = largestSide(CANVAS_HEIGHT, ui->sb_ScreenOffsetY->value(), ui->sb_MatrixRows->value(),
                                      ui->sb_ButtonHeight->minimum());
    if (width > maxWidth)
        ui->sb_ButtonWidth->setValue(maxWidth);
    if (height > maxHeight)
        ui->sb_ButtonHeight->setValue(maxHeight);
    // Set on each run, so the limit rises again when the counts or offsets go down. A side already
    // shrunk stays so: with offset 0, a width of 400 becomes 344 at 5 columns, and back at 4
    // columns the limit is 442 but the value still 344.
    ui->sb_ButtonWidth->setMaximum(maxWidth);
    ui->sb_ButtonHeight->setMaximum(maxHeight);
    if (ui->sb_ButtonWidth->value() != width || ui->sb_ButtonHeight->value() != height) {
        QSpinBox *box = ui->sb_ButtonWidth;
        QToolTip::showText(box->mapToGlobal(QPoint(0, -40)),
                           QStringLiteral("<font color=\"red\">%1</font>").arg(tr("Размер кнопок был изменен автоматически!")),
                           box, box->rect(), RESIZE_TIP_MS);
    }
    m_updatingBounds = false;
}

void CreateOrChangeCustomScreenDialog::on_pb_Create_clicked()
{
    AdminDialogs *dialogs = g_mainWin ? g_mainWin->dialogs() : nullptr;
    const QString name = ui->le_Name->text();
    if (name.isEmpty()) {
        if (dialogs)
            dialogs->warning(this, tr("Не введено имя"), tr("Для создания экрана необходимо ввести его имя!"));
        return;
    }
    CustomScreenInfo info;
    // A name that already ends in .xml, in whatever letter case, is kept, so change mode adds no
    // second ending.
    info.name = name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".xml");
    info.imagesOpacity = QStringLiteral("0.5");
    info.rows = ui->sb_MatrixRows->value();
    info.columns = ui->sb_MatrixColumns->value();
    info.buttonWidth = ui->sb_ButtonWidth->value();
    info.buttonHeight = ui->sb_ButtonHeight->value();
    info.screenOffsetX = ui->sb_ScreenOffsetX->value();
    info.screenOffsetY = ui->sb_ScreenOffsetY->value();
    info.singleFlashingMode = ui->cb_SingleFlashing->isChecked();
    // Overlapping cells cannot be told apart by the user's eye.
    if (cellsOverlap(CANVAS_WIDTH, info.screenOffsetX, info.columns, info.buttonWidth)
        || cellsOverlap(CANVAS_HEIGHT, info.screenOffsetY, info.rows, info.buttonHeight)) {
        // Reached in spite of UpdateMatrixBounds when the values given at opening were left alone,
        // or when even the smallest cell is too large for the grid.
        if (dialogs)
            dialogs->warning(this, tr("Внимание"),
                             tr("Кнопки не помещаются на экране: уменьшите число строк или столбцов или отступы."));
        return;
    }
    // Starts true, so a receiver that leaves it alone lets the dialog close. It is a local, so the
    // slot must run within the emit: a queued connection would write to it too late.
    bool ok = true;
    emit ScreenSelected(info, m_isCreation, &ok);
    if (ok)
        close();
}

void CreateOrChangeCustomScreenDialog::on_pb_Cancel_clicked() { close(); }
