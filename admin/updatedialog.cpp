/*
 * Runs the launcher's update behind a frameless dialog that shows the progress and lets the user
 * cancel. The first showEvent starts download on a pool thread, and a timer polls it from the GUI
 * thread, where the widgets have to be updated. The dialog then ends in one of two ways: onTimer
 * sees the finished task and passes on its result, or cancel aborts the task, waits for it and
 * ends with 0.
 */
#include "updatedialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QtConcurrent>
#include <QtDebug>

#include "programstarter.h"
#include "tessalinelauncher.h"

// The dialog owns the widgets through Qt's parent links, so nothing here is deleted by hand.
// retranslateUi comes last because it writes to them.
void Ui_UpdateDialog::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("UpdateDialog"));
    dialog->resize(400, 313);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    labelWait = new QLabel(dialog);
    labelWait->setObjectName(QStringLiteral("labelWait"));
    labelWait->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(labelWait);
    labelInfo = new QLabel(dialog);
    labelInfo->setObjectName(QStringLiteral("labelInfo"));
    labelInfo->setAlignment(Qt::AlignCenter);
    labelInfo->setMaximumHeight(80);
    QFont font = labelInfo->font();
    font.setPointSize(16);
    labelInfo->setFont(font);
    verticalLayout->addWidget(labelInfo);
    widget = new QWidget(dialog);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setMaximumHeight(60);
    gridLayout = new QGridLayout(widget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->addItem(new QSpacerItem(104, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    pushButton = new QPushButton(widget);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setFixedSize(150, 40);
    gridLayout->addWidget(pushButton, 0, 1);
    gridLayout->addItem(new QSpacerItem(92, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    verticalLayout->addWidget(widget);
    retranslateUi(dialog);
}

void Ui_UpdateDialog::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("UpdateDialog", "Обновление..."));
    labelWait->setText(QStringLiteral("TextLabel"));
    labelInfo->setText(QCoreApplication::translate("UpdateDialog", "Идет скачивание обновления..."));
    pushButton->setText(QCoreApplication::translate("UpdateDialog", "ОТМЕНА"));
}

UpdateDialog::UpdateDialog(TessalineLauncher *launcher, ProgramStarter *starter, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint), m_form(std::make_unique<Ui_UpdateDialog>()), m_launcher(launcher),
      m_starter(starter)
{
    m_form->setupUi(this);
    // setupUi does not connect slots by name, so this is the button's one connection; adding
    // connectSlotsByName would run the slot twice.
    connect(m_form->pushButton, &QPushButton::clicked, this, &UpdateDialog::on_pushButton_clicked);
    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, &UpdateDialog::onTimer);
    m_movie = new QMovie(QStringLiteral(":/PICTURES/pie.gif"), QByteArray(), this);
}

UpdateDialog::~UpdateDialog()
{
    // The task uses the launcher: it never outlives the dialog.
    if (m_started && m_launcher && m_future.isRunning())
        m_launcher->abortUpload();
    // The task captured this, so the members must stay until it has ended, aborted or not.
    if (m_started)
        m_future.waitForFinished();
}

void UpdateDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be shown again after hiding; the flag keeps a second task from starting.
    if (m_started)
        return;
    m_started = true;
    if (m_movie->isValid()) {
        m_form->labelWait->setMovie(m_movie);
        m_movie->start();
    }
    m_future = QtConcurrent::run([this] { download(); });
    m_timer.start();
}

void UpdateDialog::download()
{
    m_accepted = m_launcher && m_launcher->startUpdate();
    if (!m_accepted)
        qDebug() << "m_accepted = false;";
}

void UpdateDialog::onTimer()
{
    if (m_started && m_future.isRunning()) {
        long long downloaded = 0;
        long long total = 0;
        if (m_launcher)
            m_launcher->getDownloadProcess(downloaded, total);
        m_form->labelInfo->setText(TessalineLauncher::progressText(downloaded, total));
        return;
    }
    // The task is no longer running, so m_accepted has its final value and can be read here.
    m_timer.stop();
    m_finished = true;
    done(m_accepted ? 1 : 0);
}

void UpdateDialog::on_pushButton_clicked()
{
    cancel();
}

void UpdateDialog::closeEvent(QCloseEvent *event)
{
    if (m_finished) {
        QDialog::closeEvent(event);
        return;
    }
    // The close is refused first; cancel then stops the task and ends the dialog through done(0).
    event->ignore();
    cancel();
}

// Escape arrives here in a QDialog, so it cancels like the button.
void UpdateDialog::reject()
{
    if (m_finished) {
        QDialog::reject();
        return;
    }
    cancel();
}

void UpdateDialog::cancel()
{
    m_timer.stop();
    if (m_started && m_future.isRunning()) {
        m_launcher->abortUpload();
        m_future.waitForFinished();
    }
    // Set after the wait, because the task writes m_accepted too; a cancel overrides even an
    // update that had just succeeded.
    m_accepted = false;
    m_cancelled = true;
    m_finished = true;
    if (m_starter)
        m_starter->exit(0);
    done(0);
}
