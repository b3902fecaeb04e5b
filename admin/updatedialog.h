#pragma once

#include <QDialog>
#include <QFuture>
#include <QTimer>

#include <memory>

class QCloseEvent;
class QGridLayout;
class QLabel;
class QMovie;
class QPushButton;
class QShowEvent;
class QVBoxLayout;
class ProgramStarter;
class TessalineLauncher;

class Ui_UpdateDialog
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *labelWait = nullptr;
    QLabel *labelInfo = nullptr;
    QWidget *widget = nullptr;
    QGridLayout *gridLayout = nullptr;
    QPushButton *pushButton = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

// The download of an update: the launcher's transfer as a task on the global pool, its progress
// every 500 ms, and "ОТМЕНА" (or closing, or Escape) breaking it off and ending the program.
class UpdateDialog : public QDialog
{
    Q_OBJECT
public:
    // The starter ends the program (not owned).
    UpdateDialog(TessalineLauncher *launcher, ProgramStarter *starter, QWidget *parent = nullptr);
    ~UpdateDialog() override;

    bool accepted() const { return m_accepted; }
    // Cancelled by the user (the program then ends with 0).
    bool cancelled() const { return m_cancelled; }
    Ui_UpdateDialog *form() const { return m_form.get(); }

public slots:
    void onTimer();
    // Escape does what "ОТМЕНА" does: a plain reject would leave the download running.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_pushButton_clicked();

private:
    void download();
    void cancel();

    std::unique_ptr<Ui_UpdateDialog> m_form;
    TessalineLauncher *m_launcher;
    ProgramStarter *m_starter;
    QMovie *m_movie = nullptr;
    QFuture<void> m_future;
    QTimer m_timer;
    bool m_started = false;
    bool m_accepted = false;
    bool m_finished = false;
    bool m_cancelled = false;
};
